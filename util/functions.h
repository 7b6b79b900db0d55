// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Free utility routines on 8-bit texts (Windows-1251 byte strings; lengths and
// positions count bytes). Every routine returns a new text and leaves its
// arguments unchanged.
#include <cstdint>
#include <string>
#include <string_view>

// Upper-case hexadecimal MD5 digest, each byte written with as few digits as it
// needs (0x01 -> "1"), so the text is 16 to 32 characters long.
std::string StrMD5(std::string_view text);

// Rewrites a whole number from one radix (2..36) to another. Digits 0-9, A-Z
// (a-z accepted). Arithmetic in IEEE double, as stored saved games expect.
// Returns "Error" for an empty text, a bad radix or a bad digit.
std::string ConvertBase(std::string_view text, std::uint8_t fromBase, std::uint8_t toBase);

// Each byte XOR key. Applying it twice with one key gives the text back.
std::string XorStr(std::string_view text, std::uint8_t key);

std::string IfThenStr(bool flag, std::string_view ifTrue, std::string_view ifFalse);

// Fills on the left with `fill` up to `width`; never cuts.
std::string PadLeft(std::string_view text, std::int32_t width, char fill);

// "H:MM:SS", hours not wrapped at 24.
std::string SecondsToText(std::int32_t seconds);
