// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion between UTF-8 (what the windows show) and Windows-1251 (what the
// settings file and the utility routines hold). A character that the code page
// cannot hold becomes "?".
#include <string>
#include <string_view>

std::string Utf8ToCp1251(std::string_view utf8);
std::string Cp1251ToUtf8(std::string_view cp1251);
