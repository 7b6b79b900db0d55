// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/functions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The usual 32-digit lower-case form of a digest written the way StrMD5
// writes it: upper case, no leading zero in a byte.
std::string ShortForm(const std::string& hex32) {
    std::string out;
    for (std::size_t i = 0; i < hex32.size(); i += 2) {
        if (hex32[i] != '0')
            out += static_cast<char>(std::toupper(static_cast<unsigned char>(hex32[i])));
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(hex32[i + 1])));
    }
    return out;
}

// n bytes of a pattern that runs through many byte values.
std::string Pattern(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>((i * 7 + 3) % 256);
    return s;
}

} // namespace

TEST(StrMD5, AbcDropsTheLeadingZeroOfEachByte) {
    EXPECT_EQ(StrMD5("abc"), "90150983CD24FB0D6963F7D28E17F72");
    EXPECT_NE(StrMD5("abc"), StrMD5("ABC"));
}

TEST(StrMD5, PublishedTestSuite) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrMD5(c.text), ShortForm(c.digest)) << '"' << c.text << '"';
}

TEST(StrMD5, BlockBoundaryLengths) {
    // 55: padding and length fit the last block; 56 and 63: they do not; 64,
    // 65 and 128: a full block before the padding.
    const struct {
        int length;
        const char* digest;
    } cases[] = {
        {55, "52c0e574e1198de5fe3f8f11440dcb1b"}, {56, "46c9907fc908ee68b1e7b8e71286a518"},
        {63, "a62f6d59e837867693f042f5b8f5a236"}, {64, "7160b8fb5e9e4023d549c3971fbaeead"},
        {65, "70bd662e7aefbda85a0f7244167b7897"}, {128, "10b2da1a82f16d99a81a7203fe9f02cb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrMD5(Pattern(c.length)), ShortForm(c.digest)) << c.length << " bytes";
}

TEST(StrMD5, BytesAbove127AreHashedAsThemselves) {
    // "Привет" in Windows-1251.
    EXPECT_EQ(StrMD5("\xCF\xF0\xE8\xE2\xE5\xF2"), ShortForm("43a3f987a7af93811b7682e43ed0752a"));
}

TEST(ConvertBase, Table) {
    const struct {
        const char* text;
        int from, to;
        const char* result;
    } cases[] = {
        {"255", 10, 16, "FF"},
        {"ff", 16, 10, "255"},
        {"FF", 16, 10, "255"},
        {"000101", 2, 16, "5"},
        {"0", 16, 2, "0"},
        {"00000", 2, 16, "0"},
        {"zz", 36, 10, "1295"},
        {"1295", 10, 36, "ZZ"},
        {"999999999999999", 10, 16, "38D7EA4C67FFF"},
        {"38D7EA4C67FFF", 16, 10, "999999999999999"},
        {"111111111111111111111111111111", 2, 16, "3FFFFFFF"},
        {"3FFFFFFF", 16, 2, "111111111111111111111111111111"},
        {"9007199254740991", 10, 16, "1FFFFFFFFFFFFF"},        // 2^53 - 1: still exact
        {"18446744073709551616", 10, 16, "10000000000000000"}, // 2^64
        // Past 2^53 every addition rounds to the nearest double, ties to even.
        {"9007199254740993", 10, 10, "9007199254740992"},
        {"FFFFFFFFFFFFFFFFF", 16, 16, "100000000000000000"},
        {"99999999999999999999", 10, 10, "100000000000000000000"},
        // The output loop is double arithmetic as well.
        {"1111111111111111111111111111111111111111111111111111111111111111", 2, 10,
         "18446744073709552046"},
        {"ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ", 36, 10,
         "48873677980689256402826666862600468228028242828"},
        {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", 36, 16, "88F924EECEEDB00000000000000000000000000"},
        // Bad input.
        {"", 10, 16, "Error"},
        {"12", 2, 10, "Error"},
        {"G", 16, 10, "Error"},
        {"-5", 10, 16, "Error"},
        {" 5", 10, 16, "Error"},
        {"5 ", 10, 16, "Error"},
        {"1.5", 10, 16, "Error"},
        {"\xC0", 36, 10, "Error"}, // a Cyrillic letter is no digit
        {"5", 1, 10, "Error"},
        {"5", 37, 10, "Error"},
        {"5", 10, 1, "Error"},
        {"5", 10, 37, "Error"},
        {"0", 0, 255, "Error"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            ConvertBase(c.text, static_cast<std::uint8_t>(c.from), static_cast<std::uint8_t>(c.to)),
            c.result)
            << '"' << c.text << "\" " << c.from << " -> " << c.to;
}

TEST(ConvertBase, HugeNumbersEndWithoutHanging) {
    // 10^400 is past the largest double: the number cannot be held.
    EXPECT_EQ(ConvertBase(std::string(400, '9'), 10, 16), "Error");
    EXPECT_EQ(ConvertBase(std::string(100000, '1'), 2, 10), "Error");
    EXPECT_EQ(ConvertBase("1" + std::string(100000, '0'), 36, 2), "Error");
    // Still finite: every digit of the largest doubles comes out.
    EXPECT_EQ(ConvertBase(std::string(300, '9'), 10, 36),
              "FHGYJDFCG7SCOC0848OOG0WS80OOSOGCG8G0KKCCWKO8WSKK0KOW0C4G0K4C8CGSKOC08G4848C00CCC"
              "WCOK0W80OWG08SCOW080C880O4WGW84GWSOW44O0CKS4SWCSKG444OGC0KGOWOGWSCCGG48OGCO4SSKO8"
              "G00S8OOK8SG8OOS8SSWS488G80G0WWS4");
    EXPECT_EQ(ConvertBase(std::string(1023, '1'), 2, 2), "1" + std::string(1023, '0'));
    EXPECT_EQ(ConvertBase(std::string(1024, '1'), 2, 2), "Error");
    // Leading zeros add nothing, however many there are.
    EXPECT_EQ(ConvertBase(std::string(100000, '0') + "7", 10, 2), "111");
    // A bad character after a number too large to hold is still just "Error".
    EXPECT_EQ(ConvertBase(std::string(400, '9') + "x", 10, 16), "Error");
}

TEST(ConvertBase, ArgumentsStayUnchanged) {
    const std::string text = "abc";
    EXPECT_EQ(ConvertBase(text, 16, 10), "2748");
    EXPECT_EQ(text, "abc");
}

TEST(XorStr, TwiceRestoresAndLengthIsKept) {
    const std::string text("Рекорд\0\xFF x", 14);
    for (int key : {0, 1, 0x5A, 0xFF}) {
        const std::string once = XorStr(text, static_cast<std::uint8_t>(key));
        ASSERT_EQ(once.size(), text.size());
        EXPECT_EQ(XorStr(once, static_cast<std::uint8_t>(key)), text);
    }
    EXPECT_EQ(XorStr("AB", 0x20), "ab");
    EXPECT_EQ(XorStr("", 0x5A), "");
}

TEST(IfThenStr, PicksByFlag) {
    EXPECT_EQ(IfThenStr(true, "1", "0"), "1");
    EXPECT_EQ(IfThenStr(false, "1", "0"), "0");
}

TEST(PadLeft, Table) {
    const struct {
        const char* text;
        int width;
        char fill;
        const char* result;
    } cases[] = {
        {"101", 6, '0', "000101"}, {"1234567", 5, '0', "1234567"}, {"12345", 5, '0', "12345"},
        {"abc", 0, '0', "abc"},    {"abc", -3, '0', "abc"},        {"", 3, ' ', "   "},
        {"", 0, '0', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadLeft(c.text, c.width, c.fill), c.result) << c.text << " " << c.width;
}

TEST(SecondsToText, Table) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {
        {0, "0:00:00"},        {59, "0:00:59"},
        {60, "0:01:00"},       {3599, "0:59:59"},
        {3600, "1:00:00"},     {3725, "1:02:05"},
        {86399, "23:59:59"},   {86400, "24:00:00"},
        {90061, "25:01:01"},   {90000, "25:00:00"},
        {360000, "100:00:00"}, {2147483647, "596523:14:07"},
        {-61, "-0:01:01"},     {-2147483647 - 1, "-596523:14:08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecondsToText(c.seconds), c.text) << c.seconds;
}
