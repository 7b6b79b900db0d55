// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game under an arbitrary section "save" of a settings text in
// memory, and arbitrary games.
// Input: a mode byte, then
// - mode bit 0 clear: a text put before the section, then the values of save1
//   to save9 and save0 as texts (line breaks and NUL bytes in them become
//   "?"). Mode bit 1 replaces save0 by the digest a reader forms over the
//   other nine values, so that the checks behind the digest are reached.
// - mode bit 0 set: a game: the digits and the flags (mode bit 1 maps each
//   byte to a digit 1..9 or a flag and takes 81 of them, else the texts are
//   taken as they come), a byte for training, one for the difficulty and four
//   for the seconds.
//
// Properties: ReadSavedGame gives nothing or a whole game (81 digits 1..9, 81
// flags, difficulty 1..10, seconds in the signed 32-bit range); a game read
// or written comes back from a fresh text exactly, or - with seconds of
// 10,000,000 and more, which a double cannot carry - not at all; a game that
// is no game is refused before anything is written.
#include "persist/core/IniText.h"
#include "persist/core/SavedGame.h"
#include "platform/core/AppError.h"
#include "tests/fuzz/FuzzSupport.h"
#include "util/functions.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr std::uint32_t ExactSeconds = 10'000'000;

bool AllIn(const std::string& text, char low, char high) {
    return std::all_of(text.begin(), text.end(), [&](char c) { return c >= low && c <= high; });
}

bool WholeGame(const TSavedGame& game) {
    return game.Digits.size() == 81 && game.Flags.size() == 81 && AllIn(game.Digits, '1', '9') &&
           AllIn(game.Flags, '0', '1') && game.Difficulty >= 1 && game.Difficulty <= 10;
}

// Writes the game into a fresh text and reads it back from its bytes.
void RoundTrip(const TSavedGame& game) {
    TIniText ini;
    WriteSavedGame(ini, game);
    const std::optional<TSavedGame> back = ReadSavedGame(TIniText(ini.Content()));
    if (game.Seconds < ExactSeconds)
        FUZZ_CHECK(back == game);
    else
        FUZZ_CHECK(!back || *back == game);
}

std::string OneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, '?');
    return text;
}

// The digest a reader forms over save1..save9 (index 1..9 of `values`).
std::string ReadersDigest(const std::string (&values)[10]) {
    const std::string tail = ConvertBase(values[9], 16, 10);
    std::string digits;
    for (int key = 4; key <= 8; ++key)
        digits += ConvertBase(values[key], 16, 10);
    digits += tail.substr(0, 6);
    std::string flags;
    const int lengths[] = {30, 30, 21};
    for (int key = 1; key <= 3; ++key)
        flags += PadLeft(ConvertBase(values[key], 16, 2), lengths[key - 1], '0');
    return StrMD5(digits + flags + (tail.size() > 6 ? tail.substr(6) : ""));
}

void Section(fuzz::TInput& in, bool matchDigest) {
    std::string file = in.Text(256);
    std::string values[10];
    for (int key = 1; key <= 10; ++key)
        values[key % 10] = OneLine(in.Text(40));
    if (matchDigest)
        values[0] = ReadersDigest(values);
    file += "\r\n[save]\r\n";
    for (int key = 1; key <= 10; ++key)
        file += "save" + std::to_string(key % 10) + "=" + values[key % 10] + "\r\n";
    const std::optional<TSavedGame> game = ReadSavedGame(TIniText(file));
    if (!game)
        return;
    FUZZ_CHECK(WholeGame(*game));
    FUZZ_CHECK(game->Seconds <= 0x7FFFFFFFu);
    RoundTrip(*game);
}

void Game(fuzz::TInput& in, bool mapped) {
    TSavedGame game;
    if (mapped) {
        for (int i = 0; i < 81; ++i)
            game.Digits += static_cast<char>('1' + in.Byte() % 9);
        for (int i = 0; i < 81; ++i)
            game.Flags += static_cast<char>('0' + (in.Byte() & 1));
    } else {
        game.Digits = in.Text(100);
        game.Flags = in.Text(100);
    }
    game.Training = in.Byte() & 1;
    const std::uint8_t difficulty = in.Byte();
    game.Difficulty = mapped ? static_cast<std::uint8_t>(difficulty % 10 + 1) : difficulty;
    game.Seconds = in.Word();
    if (mapped && !(game.Seconds & 0x80000000u))
        game.Seconds %= 2 * ExactSeconds; // mostly counts a game can reach

    if (WholeGame(game)) {
        RoundTrip(game);
        return;
    }
    const std::string before = "[save]\r\nsave1=1\r\n";
    TIniText ini(before);
    bool refused = false;
    try {
        WriteSavedGame(ini, game);
    } catch (const EAppError&) {
        refused = true;
    }
    FUZZ_CHECK(refused);
    FUZZ_CHECK(ini.Content() == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TInput in(data, size);
    const std::uint8_t mode = in.Byte();
    if (mode & 1)
        Game(in, mode & 2);
    else
        Section(in, mode & 2);
    return 0;
}
