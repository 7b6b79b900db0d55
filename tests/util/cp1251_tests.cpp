// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/cp1251.h"

#include <gtest/gtest.h>

TEST(Cp1251, EveryDefinedByteSurvivesTheRoundTrip) {
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Cp1251ToUtf8(byte);
        if (b != '?') {
            EXPECT_NE(utf8, "?") << b;
        }
        EXPECT_EQ(Utf8ToCp1251(utf8), byte) << b;
    }
}

TEST(Cp1251, UnmappedByteBecomesQuestionMark) {
    EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a?z");
}

TEST(Cp1251, KnownCharacters) {
    const struct {
        const char* cp1251;
        const char* utf8;
    } cases[] = {
        {"\xC0\xDF\xE0\xFF", "АЯая"},
        {"\xA8\xB8", "Ёё"},
        {"\xB9", "№"},
        {"\x88", "€"},
        {"\x80\x9F", "Ђџ"},
        {"\xA0", "\u00A0"},
        {"\xAB\xBB", "«»"},
        {"\x96\x97", "–—"},
        {"\xA5\xB4", "Ґґ"},
        {"\xCD\xEE\xE2\xE0\xFF \xE8\xE3\xF0\xE0", "Новая игра"},
        {"\xDD\xEB\xE5\xEC\xE5\xED\xF2\xEE\xE2 <>81", "Элементов <>81"},
        {"Orlo Sudoku 1.1", "Orlo Sudoku 1.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
    }
}

TEST(Cp1251, NulBytesAreKept) {
    const std::string text("a\0b", 3);
    EXPECT_EQ(Cp1251ToUtf8(text), text);
    EXPECT_EQ(Utf8ToCp1251(text), text);
}

TEST(Cp1251, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1251("日本"), "??");
    EXPECT_EQ(Utf8ToCp1251("x😀y"), "x?y");
    EXPECT_EQ(Utf8ToCp1251("é"), "?");
    EXPECT_EQ(Utf8ToCp1251("\uFFFD"), "?");
}

TEST(Cp1251, InvalidUtf8BecomesQuestionMarks) {
    const struct {
        std::string utf8;
        std::string cp1251;
    } cases[] = {
        {"\x80", "?"},                // stray continuation byte
        {"a\xD0", "a?"},              // cut short at the end
        {"\xD0z", "?z"},              // lead byte without its continuation
        {"\xC0\xAF", "??"},           // overlong
        {"\xE0\x80\xAF", "???"},      // overlong
        {"\xED\xA0\x80", "???"},      // surrogate
        {"\xF4\x90\x80\x80", "????"}, // beyond U+10FFFF
        {"\xFF\xFE", "??"},           // never valid
        {"\xD0\x9F\xD1", "\xCF?"},    // "П" then a cut sequence
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251);
}
