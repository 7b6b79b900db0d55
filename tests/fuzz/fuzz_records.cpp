// SPDX-License-Identifier: GPL-3.0-or-later
// The records table under an arbitrary section "rec" of a settings text in
// memory, and records written by the program's own writer. Input: a mode byte, a text put before
// the section, the values of the places 1 to 10 as texts (mode bit 0: given unscrambled and
// scrambled here with the place's key byte, so that most of them are records),
// then a typed name, four bytes of seconds, a place byte and a raw record text.
//
// Properties: reading a place, splitting its record and forming its line of
// the records list never crash; a place reads as a record whose seconds are a
// whole number or as an empty place; a line is "%2d. %-20s %8s" without
// control bytes; a name typed at the prompt, cleaned and made into a record,
// and any record text of printable bytes read back exactly and leave the other
// places as they were.
#include "persist/core/IniText.h"
#include "persist/core/Records.h"
#include "platform/core/AppError.h"
#include "tests/fuzz/FuzzSupport.h"
#include "util/functions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool Control(char c) {
    return static_cast<unsigned char>(c) < 0x20;
}

void CheckSplit(const std::string& text) {
    std::string name = "x", seconds = "x";
    SplitRecord(text, name, seconds);
    const std::size_t hash = text.find('#');
    FUZZ_CHECK(name == (hash == std::string::npos ? "" : text.substr(0, hash)));
    FUZZ_CHECK(seconds == TrimRecordText(hash == std::string::npos ? text : text.substr(hash + 1)));
    FUZZ_CHECK(seconds.empty() || (static_cast<unsigned char>(seconds.front()) > 0x20 &&
                                   static_cast<unsigned char>(seconds.back()) > 0x20));
}

void CheckPlace(const TIniText& ini, int place, const std::string& line) {
    const std::string text = ReadPlace(ini, place);
    CheckSplit(text);
    const TRecord record = ReadRecord(ini, place);
    std::string name, seconds;
    SplitRecord(text, name, seconds);
    if (record.Damaged) {
        FUZZ_CHECK(!ParseRecordSeconds(seconds));
        FUZZ_CHECK(record.Best == 0 && record.Name == "--------------------" &&
                   record.SecondsText == "0");
    } else {
        FUZZ_CHECK(record.Name == name && record.SecondsText == seconds);
        FUZZ_CHECK(ParseRecordSeconds(seconds) == record.Best);
        FUZZ_CHECK(record.Best <= 0x7FFFFFFFu);
    }
    FUZZ_CHECK(line == RecordsListLine(place, record));
    FUZZ_CHECK(line.size() >= 33);
    FUZZ_CHECK(line.substr(0, 4) == PadLeft(std::to_string(place), 2, ' ') + ". ");
    const std::string time = PadLeft(SecondsToText(static_cast<std::int32_t>(record.Best)), 8, ' ');
    FUZZ_CHECK(line.ends_with(" " + time));
    FUZZ_CHECK(std::none_of(line.begin(), line.end(), Control));
}

std::array<std::string, RecordPlaces> Places(const TIniText& ini) {
    std::array<std::string, RecordPlaces> places;
    for (int place = 1; place <= RecordPlaces; ++place)
        places[place - 1] = ReadPlace(ini, place);
    return places;
}

// Writes a record into its place; it reads back exactly, also from the bytes
// parsed afresh, and the other places keep theirs.
void WriteAndRead(TIniText& ini, int place, const std::string& record) {
    std::array<std::string, RecordPlaces> expected = Places(ini);
    WritePlace(ini, place, record);
    expected[place - 1] = record;
    FUZZ_CHECK(Places(ini) == expected);
    FUZZ_CHECK(Places(TIniText(ini.Content())) == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TInput in(data, size);
    const std::uint8_t mode = in.Byte();
    std::string file = in.Text(256) + "\r\n[rec]\r\n";
    for (int place = 1; place <= RecordPlaces; ++place) {
        std::string value = in.Text(64);
        if (mode & 1)
            value = XorStr(value, PlaceKey(place));
        file += std::to_string(place) + "=" + value + "\r\n";
        CheckSplit(value);
    }
    TIniText ini(file);
    const std::vector<std::string> lines = RecordsListLines(ini);
    FUZZ_CHECK(lines.size() == RecordPlaces);
    for (int place = 1; place <= RecordPlaces; ++place)
        CheckPlace(ini, place, lines[place - 1]);

    // A name typed at the prompt.
    const std::string typed = in.Text(300);
    const std::uint32_t seconds = in.Word() & 0x7FFFFFFFu;
    const int place = in.Byte() % RecordPlaces + 1;
    const std::string name = CleanRecordName(typed);
    FUZZ_CHECK(name.size() <= MaxRecordName);
    FUZZ_CHECK(std::none_of(name.begin(), name.end(), Control));
    FUZZ_CHECK(name.empty() || (static_cast<unsigned char>(name.front()) > 0x20 &&
                                static_cast<unsigned char>(name.back()) > 0x20));
    if (!name.empty()) {
        WriteAndRead(ini, place, MakeRecord(name, seconds));
        const TRecord record = ReadRecord(ini, place);
        std::string shown = name;
        std::replace(shown.begin(), shown.end(), '#', '?');
        FUZZ_CHECK(!record.Damaged && record.Name == shown && record.Best == seconds);
    }

    // Any record text of printable bytes (what the records' key bytes keep
    // clear of line breaks and NUL).
    std::string raw = in.Text(300);
    std::replace_if(raw.begin(), raw.end(), Control, '?');
    WriteAndRead(ini, in.Byte() % RecordPlaces + 1, raw);
    return 0;
}
