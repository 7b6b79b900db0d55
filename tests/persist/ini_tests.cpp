// SPDX-License-Identifier: GPL-3.0-or-later
#include "persist/IniFile.h"
#include "platform/core/AppError.h"
#include "tests/persist/IniTestFolder.h"
#include "tests/persist/KillLoop.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

// The system calls of the write are put back after each test.
class IniTest : public IniTestFolder {
protected:
    void SetUp() override {
        // The table is copied before the test body runs, so TearDown can put it back even when a
        // failed ASSERT ends the body early.
        IniTestFolder::SetUp();
        SavedCalls = IniFileSysCalls;
    }
    void TearDown() override {
        // The real calls return before the base class tears down, so its clean-up runs with no
        // injected failure in the table.
        IniFileSysCalls = SavedCalls;
        IniTestFolder::TearDown();
    }

    // Some tests also copy this back in the middle, to drop one injected failure before the next
    // step.
    TIniFileSysCalls SavedCalls{};
};

// One file content, one lookup in it and the text the lookup must give.
struct ReadCase {
    const char* name;
    // A std::string and not a char pointer, because several cases hold nul bytes in literals with
    // the s suffix; a pointer would end the content at the first of them.
    std::string content;
    const char* section;
    const char* key;
    // A visible default keeps "not found" apart from "found but empty": the case "k=" expects "",
    // while a missing key expects "<def>".
    std::string expected; // the default is "<def>"
};

// The table fixes how lines, names and values are taken apart. Only the first section of a name
// counts: with k in a second [S] the lookup gives the default. Only one pair of quotes goes, after
// the blanks: \"\"v\"\" gives \"v\", and a lone or mismatched quote stays. A header without its
// bracket neither opens a section nor closes the current one.
TEST_F(IniTest, ReadsByTheProfileRules) {
    const std::string longLine(1 << 20, 'x');
    const ReadCase cases[] = {
        {"crlf", "[s]\r\nk=v\r\n", "s", "k", "v"},
        {"lf only", "[a]\nx=1\n[s]\nk=v\n", "s", "k", "v"},
        {"cr only", "[a]\rx=1\r[s]\rk=v\r", "s", "k", "v"},
        {"mixed ends", "[a]\r\nx=1\r[s]\nq=2\r\nk=v", "s", "k", "v"},
        {"names without letter case", "[SeTTings]\r\nKeY=v\r\n", "settings", "kEy", "v"},
        {"cyrillic names folded", "[\xC8\xE3\xF0\xE0]\r\n\xCA\xEB\xFE\xF7=v\r\n",
         "\xE8\xE3\xF0\xE0", "\xEA\xEB\xFE\xF7", "v"},
        {"first of duplicate keys", "[s]\r\nk=1\r\nK=2\r\n", "s", "k", "1"},
        {"first of duplicate sections only", "[s]\r\na=1\r\n[t]\r\n[S]\r\nk=2\r\n", "s", "k",
         "<def>"},
        {"key of another section", "[a]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "2"},
        {"blanks around", "[s]\r\n \t k \t= \t v w \t\r\n", "s", "k", "v w"},
        {"double quotes", "[s]\r\nk= \" v \" \r\n", "s", "k", " v "},
        {"single quotes", "[s]\r\nk='v'\r\n", "s", "k", "v"},
        {"mismatched quotes stay", "[s]\r\nk=\"v'\r\n", "s", "k", "\"v'"},
        {"one pair only", "[s]\r\nk=\"\"v\"\"\r\n", "s", "k", "\"v\""},
        {"lone quote", "[s]\r\nk=\"\r\n", "s", "k", "\""},
        {"empty value is no default", "[s]\r\nk=\r\n", "s", "k", ""},
        {"missing key", "[s]\r\nj=1\r\n", "s", "k", "<def>"},
        {"missing section", "[t]\r\nk=1\r\n", "s", "k", "<def>"},
        {"empty file", "", "s", "k", "<def>"},
        {"comment", "[s]\r\n;k=v\r\n  ;k=w\r\n", "s", "k", "<def>"},
        {"line without equals", "[s]\r\nk\r\nk v\r\n", "s", "k", "<def>"},
        {"entries before any section", "k=v\r\n[s]\r\n", "s", "k", "<def>"},
        {"header with blanks and junk", "  [ s ]  junk\r\nk=v\r\n", "s", "k", "v"},
        {"header without bracket", "[s\r\nk=v\r\n", "s", "k", "<def>"},
        {"header without bracket ends nothing", "[s]\r\n[t\r\nk=v\r\n", "s", "k", "v"},
        {"equals in value", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
        {"utf-8 mark skipped", "\xEF\xBB\xBF[s]\r\nk=v\r\n", "s", "k", "v"},
        {"nul cuts the value", "[s]\r\nk=ab\0cd\r\nj\0=1\r\n"s, "s", "k", "ab"},
        {"nul in other lines", "[s]\r\n\0\0\0\r\nk=v\r\n"s, "s", "k", "v"},
        {"megabyte line before", "[s]\r\n" + longLine + "\r\nk=v", "s", "k", "v"},
        {"megabyte lines, no line end", "[s]\r\nk=" + longLine, "s", "k",
         longLine.substr(0, TIniFile::MaxValueLength)},
        {"empty key", "[s]\r\n=v\r\n", "s", "", "v"},
    };
    for (const ReadCase& c : cases) {
        // Each case gets its own content and a new object, so nothing read for one case can answer
        // the next.
        Put(c.content);
        const TIniFile ini(Path);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.expected) << c.name;
    }
}

// The limit belongs to reading, not to writing: 2047 + 3 = 2050 characters go into the file, and
// the first 2047 come back.
TEST_F(IniTest, ValuesReadBackAsAtMost2047Characters) {
    TIniFile ini(Path);
    const std::string value = std::string(2047, 'a') + "bcd";
    ini.WriteString("s", "k", value);
    EXPECT_NE(Get().find(value), std::string::npos); // stored in full
    EXPECT_EQ(ini.ReadString("s", "k", ""), value.substr(0, 2047));
    // The value has quotes of its own, so it is stored inside one more pair. Reading must drop the
    // outer pair first and cut afterwards: one quote and 2046 q make 2047 characters. Cutting
    // first would lose the closing quotes, and the two opening ones would both stay.
    ini.WriteString("s", "k", "\"" + std::string(2047, 'q') + "\"");
    EXPECT_EQ(ini.ReadString("s", "k", ""), "\"" + std::string(2046, 'q'));
}

// Hexadecimal without a sign may fill all 32 bits and is taken as two's complement, so $FFFFFFFF
// is -1. With a sign the digits are a magnitude that must fit the signed range: -$80000000 is
// INT32_MIN, but +0x80000000 would be 2147483648 and is refused. Leading zeros do not count
// towards the width, and no text may follow the digits.
TEST(IniInteger, ParsesDecimalAndHexadecimalInTheSigned32BitRange) {
    const struct {
        const char* text;
        bool ok;
        // Read only where ok is true; the zeros in the refused rows are fillers.
        std::int32_t value;
    } cases[] = {
        {"5", true, 5},
        {"+5", true, 5},
        {"-5", true, -5},
        {"007", true, 7},
        {"0", true, 0},
        {"-0", true, 0},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"$10", true, 16},
        {"$7FFFFFFF", true, INT32_MAX},
        {"$FFFFFFFF", true, -1},
        {"0x80000000", true, INT32_MIN},
        {"0x00000000FF", true, 255},
        {"-0x10", true, -16},
        {"-$80000000", true, INT32_MIN},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"0x100000000", false, 0},
        {"+0x80000000", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x", false, 0},
        {"$", false, 0},
        {"abc", false, 0},
        {"yes", false, 0},
        {"1 2", false, 0},
        {"- 5", false, 0},
        {"0x 1", false, 0},
        {"12abc", false, 0},
        {"1e3", false, 0},
        {"1.0", false, 0},
        {"$-5", false, 0},
        {"0xG", false, 0},
        {"++5", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 12345, so a parse that reports success without storing a result is
        // noticed.
        std::int32_t value = 12345;
        EXPECT_EQ(ParseIniInteger(c.text, value), c.ok) << c.text;
        // After a refusal nothing is asked of the output variable, so callers should not rely on
        // what it holds.
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// Integers go through the same trimming and unquoting as strings; whatever then fails to parse
// gives the caller's default.
TEST_F(IniTest, IntegersAndBooleansFromTheFile) {
    Put("[s]\r\nblank= 42 \r\nquoted=\"-7\"\r\nempty=\r\nbad=yes\r\nbig=4294967296\r\n"
        "hex=$FF\r\ntwo=2\r\nzero=0\r\n");
    const TIniFile ini(Path);
    EXPECT_EQ(ini.ReadInteger("s", "blank", 1), 42);
    EXPECT_EQ(ini.ReadInteger("s", "quoted", 1), -7);
    // Unlike ReadString, which returns an empty value as it is, the integer reader takes the
    // default for it.
    EXPECT_EQ(ini.ReadInteger("s", "empty", 10), 10);
    EXPECT_EQ(ini.ReadInteger("s", "bad", 3), 3);
    // 4294967296 is 2 to the power 32 and would wrap to 0 in 32 bits; getting 3 shows that
    // overflow leads to the default.
    EXPECT_EQ(ini.ReadInteger("s", "big", 3), 3);
    EXPECT_EQ(ini.ReadInteger("s", "hex", 3), 255);
    EXPECT_EQ(ini.ReadInteger("s", "missing", -9), -9);
    // Any number other than zero counts as true, not just 1.
    EXPECT_TRUE(ini.ReadBool("s", "two", false));
    EXPECT_FALSE(ini.ReadBool("s", "zero", true));
    // The same bad text is read with both defaults, so a fixed answer for unreadable values could
    // not pass both lines.
    EXPECT_FALSE(ini.ReadBool("s", "bad", false));
    EXPECT_TRUE(ini.ReadBool("s", "bad", true));
    EXPECT_TRUE(ini.ReadBool("s", "empty", true));
    EXPECT_FALSE(ini.ReadBool("s", "missing", false));
}

// A file before one write and the whole file, byte for byte, after it.
struct WriteCase {
    const char* name;
    std::optional<std::string> before; // nullopt: no file
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

// A replacement touches the value and the blanks behind it: "k = old " becomes "k = new", with the
// blank after the equals sign and every line end kept. Added lines end in CR LF even in a file
// that uses LF. A new key goes behind the last entry of the section, ahead of trailing blank lines
// and comments. A last line without a break gets one first, and a lone CR already counts as a
// break.
TEST_F(IniTest, WritesChangeOnlyWhatTheyMust) {
    const WriteCase cases[] = {
        {"missing file", std::nullopt, "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"empty file", "", "s", "k", "v", "[s]\r\nk=v\r\n"},
        {"replace in place", "; c\n[s]\nk = old \r\nx=1\r[t]\nq=2", "s", "k", "new",
         "; c\n[s]\nk = new\r\nx=1\r[t]\nq=2"},
        {"replace keeps the spelling of the names", "[S]\r\nK=1\r\n", "s", "k", "2",
         "[S]\r\nK=2\r\n"},
        {"replace a quoted value", "[s]\r\nk=\"old\"\r\n", "s", "k", "", "[s]\r\nk=\r\n"},
        {"new key after the last entry", "[s]\r\na=1\r\n\r\n;c\r\nno entry\r\n[t]\r\nb=2\r\n", "s",
         "n", "3", "[s]\r\na=1\r\nn=3\r\n\r\n;c\r\nno entry\r\n[t]\r\nb=2\r\n"},
        {"new key in a section without entries", "[s]\n\n[t]\n", "s", "n", "3",
         "[s]\nn=3\r\n\n[t]\n"},
        {"new key after a last line without break", "[s]\r\na=1", "s", "n", "3",
         "[s]\r\na=1\r\nn=3\r\n"},
        {"new key after a header without break", "[s]", "s", "n", "3", "[s]\r\nn=3\r\n"},
        {"new section at the end", "[s]\r\na=1\r\n\r\n", "t", "b", "2",
         "[s]\r\na=1\r\n\r\n[t]\r\nb=2\r\n"},
        {"new section after a last line without break", "[s]\na=1", "t", "b", "2",
         "[s]\na=1\r\n[t]\r\nb=2\r\n"},
        {"new section after a lone cr", "[s]\ra=1\r", "t", "b", "2", "[s]\ra=1\r[t]\r\nb=2\r\n"},
        {"first of duplicates", "[s]\nk=1\nk=2\n[s]\nk=3\n", "S", "K", "9",
         "[s]\nk=9\nk=2\n[s]\nk=3\n"},
        {"new key into the first of duplicate sections", "[s]\na=1\n[s]\nb=1\n", "s", "b", "2",
         "[s]\na=1\nb=2\r\n[s]\nb=1\n"},
        {"utf-8 mark kept", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "2",
         "\xEF\xBB\xBF[s]\r\nk=2\r\n"},
        {"only a utf-8 mark", "\xEF\xBB\xBF", "s", "k", "2", "\xEF\xBB\xBF[s]\r\nk=2\r\n"},
        {"blanks kept by quotes", "[s]\r\n", "s", "k", " a ", "[s]\r\nk=\" a \"\r\n"},
        {"quotes kept by quotes", "[s]\r\n", "s", "k", "'a'", "[s]\r\nk=\"'a'\"\r\n"},
        {"lone quote needs none", "[s]\r\n", "s", "k", "\"a", "[s]\r\nk=\"a\r\n"},
        {"cp1251 bytes unchanged", "", "s", "k", "\xCF\xF0\xE8\xE2\xE5\xF2",
         "[s]\r\nk=\xCF\xF0\xE8\xE2\xE5\xF2\r\n"},
        {"nul bytes elsewhere kept", "[s]\r\n\0x\r\nk=1\r\n"s, "s", "k", "2",
         "[s]\r\n\0x\r\nk=2\r\n"s},
    };
    for (const WriteCase& c : cases) {
        // The file of the previous case must go, since the "missing file" kind of case depends on
        // there being none. The result is ignored because there may be nothing to remove.
        std::remove(Path.c_str());
        if (c.before)
            Put(*c.before);
        TIniFile ini(Path);
        ini.WriteString(c.section, c.key, c.value);
        EXPECT_EQ(Get(), c.after) << c.name;
        // Asked of the writing object, which must not answer with anything it remembered from
        // before its own write.
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.value) << c.name;
        // A new object has nothing remembered, so this answer can only come from the disk.
        EXPECT_EQ(TIniFile(Path).ReadString(c.section, c.key, "<def>"), c.value) << c.name;
    }
}

// The second key of a section joins the existing header, and a new section is appended behind it.
// INT32_MIN is the edge here, as its magnitude has no positive 32-bit counterpart.
TEST_F(IniTest, IntegersAndBooleansAreWrittenInDecimal) {
    TIniFile ini(Path);
    ini.WriteInteger("global", "form_left", -5);
    ini.WriteInteger("global", "colour", INT32_MIN);
    ini.WriteBool("settings", "useskin", true);
    ini.WriteBool("settings", "savepos", false);
    EXPECT_EQ(Get(), "[global]\r\nform_left=-5\r\ncolour=-2147483648\r\n"
                     "[settings]\r\nuseskin=1\r\nsavepos=0\r\n");
    EXPECT_EQ(ini.ReadInteger("global", "colour", 0), INT32_MIN);
}

// Each row would read back as something else. A line break would split the entry and a nul would
// cut the value; blanks around a name are trimmed on reading; "k=" with 1 would give the line
// "k==1", which is key k with the value "=1"; a leading ; or [ turns the entry into a comment or a
// header, and ] closes a header early.
TEST_F(IniTest, WhatCannotBeReadBackIsRefusedAndTheFileStays) {
    Put("[s]\r\nk=1\r\n");
    TIniFile ini(Path);
    const struct {
        const char* section;
        const char* key;
        std::string value;
    } cases[] = {
        {"s", "k", "a\r\nb"}, {"s", "k", "a\nb"}, {"s", "k", "a\0b"s}, {"s", " k", "1"},
        {"s", "k=", "1"},     {"s", ";k", "1"},   {"s", "[k", "1"},    {"s]", "k", "1"},
        {" s", "k", "1"},     {"s\n", "k", "1"},  {"s", "k\r", "1"},
    };
    for (const auto& c : cases) {
        try {
            ini.WriteString(c.section, c.key, c.value);
            ADD_FAILURE() << "accepted: " << c.section << "/" << c.key;
        } catch (const EAppError& e) {
            // The message must name the file, so that the user can tell which one is meant.
            EXPECT_NE(std::string(e.what()).find(Path), std::string::npos);
        }
    }
    EXPECT_EQ(Get(), "[s]\r\nk=1\r\n");
    EXPECT_TRUE(Strays().empty());
}

// Two objects on one path must agree after a write by either one, an edit from outside and a
// removal.
TEST_F(IniTest, EveryReadSeesTheFileAsItIsNow) {
    TIniFile first(Path);
    const TIniFile second(Path);
    EXPECT_EQ(second.ReadString("s", "k", "none"), "none");
    first.WriteString("s", "k", "1");
    EXPECT_EQ(second.ReadString("s", "k", "none"), "1");
    // Edited in place to the same size within the same clock tick.
    std::ofstream(Path, std::ios::binary | std::ios::in | std::ios::out) << "[s]\r\nk=2\r\n";
    // The stream was a temporary, closed at the end of its statement, so the new bytes are in the
    // file by now. Opening it for both input and output kept the same file without truncating it,
    // so neither its size nor its identity gives the change away.
    EXPECT_EQ(first.ReadString("s", "k", "none"), "2");
    EXPECT_EQ(second.ReadString("s", "k", "none"), "2");
    std::remove(Path.c_str());
    EXPECT_EQ(second.ReadString("s", "k", "none"), "none");
}

TEST_F(IniTest, NamesWithNulBytesAreNotTakenForOthers) {
    // What one object has read it remembers by section and key; ("a\0b", "c")
    // and ("a", "b\0c") are two different keys.
    Put("[a\0b]\r\nc=1\r\n[a]\r\nb\0c=2\r\n"s);
    const TIniFile ini(Path);
    // Joined with a nul as separator, both pairs would become "a\0b\0c", and the second lookup
    // would wrongly return the remembered "1".
    EXPECT_EQ(ini.ReadString("a\0b"s, "c", ""), "1");
    EXPECT_EQ(ini.ReadString("a", "b\0c"s, ""), "2");
}

TEST_F(IniTest, AFileLeftAloneIsStillReadAfresh) {
    // Past the time in which a change may hide from the time stamps, the file
    // is trusted by its identity; a replacement of the same size must show.
    Put("[s]\r\nk=1\r\n");
    const TIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
    // The wait is part of the test: without it the file would still count as recently changed, and
    // the reads below would not reach the case described above.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
    EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
    Put("[s]\r\nk=2\r\n");
    EXPECT_EQ(ini.ReadString("s", "k", ""), "2");
}

TEST_F(IniTest, PermissionBitsAreKeptAndNewFilesFollowTheMask) {
    TIniFile ini(Path);
    // New files start from 0666, and 0666 without the bits of 022 is 0644. The mask belongs to the
    // whole process, so the old one is put back right after the write.
    const mode_t mask = ::umask(022);
    ini.WriteString("s", "k", "1");
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(Path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    // 0640 differs from what the mask would give a new file, so a replacement that did not copy
    // the old mode would show as another value.
    ASSERT_EQ(::chmod(Path.c_str(), 0640), 0);
    ini.WriteString("s", "k", "2");
    ASSERT_EQ(::stat(Path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(IniTest, WritingThroughALinkReplacesItsTarget) {
    const std::string real = Dir + "/real.ini";
    std::ofstream(real, std::ios::binary) << "[s]\r\nk=1\r\n";
    // A relative target is resolved from the folder of the link, not from the current folder of
    // the process.
    ASSERT_EQ(::symlink("real.ini", Path.c_str()), 0);
    TIniFile ini(Path);
    ini.WriteString("s", "k", "2");
    struct stat st;
    // lstat looks at the link itself; stat would follow it and could not tell whether the write
    // had replaced the link with a plain file.
    ASSERT_EQ(::lstat(Path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "2");
}

// Expects a refused write whose message names the file and the reason, the
// file unchanged and no temporary file left behind.
void ExpectRefused(TIniFile& ini, const std::string& reason) {
    try {
        ini.WriteString("s", "k", "new");
        // Reached only when nothing was thrown; it marks the test as failed but lets the caller's
        // later checks run.
        ADD_FAILURE() << "the write was not refused";
    } catch (const EAppError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(message.rfind("Не удалось записать файл настроек «" + ini.FileName() + "»: ", 0),
                  0u)
            << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}

// Replacing a file by rename needs rights on the folder only, so the system would let a read-only
// file be replaced. The refusal has to come from looking at the file's own mode.
TEST_F(IniTest, AReadOnlyFileIsReadButNotWritten) {
    Put("[s]\r\nk=old\r\nj=1\r\n");
    ASSERT_EQ(::chmod(Path.c_str(), 0444), 0);
    TIniFile ini(Path);
    EXPECT_EQ(ini.ReadString("s", "k", ""), "old");
    EXPECT_EQ(ini.ReadInteger("s", "j", 0), 1);
    ExpectRefused(ini, "только для чтения");
    EXPECT_EQ(Get(), "[s]\r\nk=old\r\nj=1\r\n");
    EXPECT_TRUE(Strays().empty());
    // The refused value must not linger in the object as if it had been written.
    EXPECT_EQ(ini.ReadString("s", "k", ""), "old");
}

TEST_F(IniTest, AReadOnlyFolderRefusesTheWrite) {
    Put("[s]\r\nk=old\r\n");
    ASSERT_EQ(::chmod(Dir.c_str(), 0555), 0);
    // A privileged user may write in spite of the mode 0555, and then there would be no refusal to
    // observe.
    if (::access(Dir.c_str(), W_OK) == 0)
        GTEST_SKIP() << "permissions do not hold for this user; see the injected failures";
    TIniFile ini(Path);
    ExpectRefused(ini, "нет доступа");
    EXPECT_EQ(Get(), "[s]\r\nk=old\r\n");
}

// The write does not create the folder; reading treats the absence like a missing file.
TEST_F(IniTest, AMissingFolderReadsAsDefaultsAndRefusesTheWrite) {
    TIniFile ini(Dir + "/none/settings.ini");
    EXPECT_EQ(ini.ReadInteger("s", "k", 7), 7);
    ExpectRefused(ini, "папка не существует");
}

TEST_F(IniTest, SomethingElseThanAFileInItsPlaceReadsAsDefaultsAndIsNotReplaced) {
    // Opening a pipe for reading normally blocks until somebody opens the other end, so a reader
    // that did not guard against this would hang the test here.
    ASSERT_EQ(::mkfifo(Path.c_str(), 0644), 0);
    TIniFile pipe(Path);
    EXPECT_EQ(pipe.ReadInteger("s", "k", 3), 3); // and does not wait for a writer
    ExpectRefused(pipe, "не обычный файл");
    ASSERT_EQ(std::remove(Path.c_str()), 0);
    ASSERT_EQ(::mkdir(Path.c_str(), 0755), 0);
    TIniFile folder(Path);
    EXPECT_EQ(folder.ReadString("s", "k", "d"), "d");
    ExpectRefused(folder, "папка");
}

// Each failing system call in turn: the folder refusing the temporary file,
// a full disk, a failed flush, a refused rename.
TEST_F(IniTest, AFailedSystemCallLeavesTheOldFile) {
    // Static because the injected lambdas must convert to plain function pointers and so cannot
    // capture; a static local can be used without a capture.
    static int failure = 0;
    const struct {
        const char* name;
        int error;
        const char* reason;
        void (*inject)();
    } cases[] = {
        {"folder", EACCES, "нет доступа",
         [] { IniFileSysCalls.MakeTemp = [](char*) { return errno = failure, -1; }; }},
        {"read-only file system", EROFS, "только для чтения",
         [] { IniFileSysCalls.MakeTemp = [](char*) { return errno = failure, -1; }; }},
        {"full disk", ENOSPC, "нет места на диске",
         [] {
             // The comma expression sets errno and then yields -1, as a failing system call does.
             // The return type is spelled out because -1 alone would make it int, which does not
             // match the table's pointer type.
             IniFileSysCalls.Write = [](int, const void*, std::size_t) -> ssize_t {
                 return errno = failure, -1;
             };
         }},
        {"quota", EDQUOT, "квота",
         [] {
             IniFileSysCalls.Write = [](int, const void*, std::size_t) -> ssize_t {
                 return errno = failure, -1;
             };
         }},
        {"flush", EIO, "ошибка ввода-вывода",
         [] { IniFileSysCalls.Fsync = [](int) { return errno = failure, -1; }; }},
        {"rename", EBUSY, "системная ошибка",
         [] {
             IniFileSysCalls.Rename = [](const char*, const char*) { return errno = failure, -1; };
         }},
    };
    Put("[s]\r\nk=old\r\n");
    TIniFile ini(Path);
    for (const auto& c : cases) {
        // Start from the real calls each time, otherwise the failure of the previous case would
        // strike first and hide this one.
        IniFileSysCalls = SavedCalls;
        failure = c.error;
        c.inject();
        SCOPED_TRACE(c.name);
        ExpectRefused(ini, c.reason);
        EXPECT_EQ(Get(), "[s]\r\nk=old\r\n");
        EXPECT_TRUE(Strays().empty());
        EXPECT_EQ(ini.ReadString("s", "k", ""), "old");
    }
}

// The first refusal is news for the player; the ones after it are repeats
// until a write goes through again.
TEST_F(IniTest, RefusalsAfterTheFirstAreRepeatsUntilAWriteGoesThrough) {
    Put("[s]\r\nk=old\r\n");
    TIniFile ini(Path);
    // Makes one write that must be refused and tells whether the refusal was marked as a repeat.
    // Other kinds of exception pass through and fail the test.
    const auto repeated = [&ini] {
        try {
            ini.WriteString("s", "k", "new");
        } catch (const EWriteRefused& refused) {
            return refused.Repeated();
        }
        ADD_FAILURE() << "the write went through";
        return false;
    };
    ASSERT_EQ(::chmod(Path.c_str(), 0444), 0);
    EXPECT_FALSE(repeated());
    EXPECT_TRUE(repeated());
    EXPECT_TRUE(repeated());
    ASSERT_EQ(::chmod(Path.c_str(), 0644), 0);
    // The successful write ends the series, so the next refusal counts as a first one again.
    ini.WriteString("s", "k", "through");
    ASSERT_EQ(::chmod(Path.c_str(), 0444), 0);
    EXPECT_FALSE(repeated());
    // A value the file cannot hold is the caller's mistake, not a refusal.
    EXPECT_THROW(ini.WriteString("s", "k", "two\nlines"), EAppError);
}

// Several keys by one replacement: all of them or, when the write is
// refused part way, none.
TEST_F(IniTest, SeveralKeysGoInTogetherOrNotAtAll) {
    Put("; kept\r\n[s]\r\nb=old\r\n[t]\r\nx=1\r\n");
    TIniFile ini(Path);
    const TIniFile::TKeyValue values[] = {{"a", "1"}, {"b", "2"}, {"c", " 3 "}};
    // The rename comes after the data has been written, so failing it proves that even a finished
    // temporary file leaves the old content in place.
    IniFileSysCalls.Rename = [](const char*, const char*) { return errno = EIO, -1; };
    EXPECT_THROW(ini.WriteStrings("s", values), EWriteRefused);
    EXPECT_EQ(Get(), "; kept\r\n[s]\r\nb=old\r\n[t]\r\nx=1\r\n");
    IniFileSysCalls = SavedCalls;
    ini.WriteStrings("s", values);
    // The existing b is replaced where it stands; a and c follow it in the order of the array,
    // still ahead of [t]. The blanks around 3 bring the quotes.
    EXPECT_EQ(Get(), "; kept\r\n[s]\r\nb=2\r\na=1\r\nc=\" 3 \"\r\n[t]\r\nx=1\r\n");
}

TEST_F(IniTest, ShortWritesAreCarriedOn) {
    IniFileSysCalls.Write = [](int fd, const void* data, std::size_t size) -> ssize_t {
        // Flips on every call: the first is interrupted, the second writes at most three bytes,
        // and so on. The 40 bytes of the file thus need at least 14 successful calls, and EINTR
        // must be retried rather than reported.
        static bool interrupt = false;
        if ((interrupt = !interrupt))
            return errno = EINTR, -1;
        return ::write(fd, data, std::min<std::size_t>(size, 3));
    };
    TIniFile ini(Path);
    ini.WriteString("section", "key", "a somewhat longer value");
    EXPECT_EQ(Get(), "[section]\r\nkey=a somewhat longer value\r\n");
}

// A writer killed at any moment leaves the file either as it was or as the
// last completed write made it, never anything in between. The number of
// rounds can be raised with SUDOKU_INI_KILL_ROUNDS.
TEST_F(IniTest, AWriterKilledAtAnyMomentNeverLeavesATornFile) {
    // The 3000 lines come to roughly 140 KB, which gives the kill a fair chance to land during a
    // write and makes a cut-off end easy to detect.
    std::string filler = "[filler]\r\n";
    for (int i = 0; i < 3000; ++i)
        filler += "f" + std::to_string(i) + "=" + std::string(40, 'a' + i % 26) + "\r\n";
    const std::string head = "[s]\r\nk=";
    const std::string tail = "\r\n" + filler;
    int midWrite = 0; // rounds that caught the writer with its temporary file
    TKillLoop loop;
    loop.Rounds = KillRounds(200);
    loop.Prepare = [&] { Put(head + "init" + tail); };
    // Stays empty until the first write of a round, so no reader state from the parent is carried
    // into the child.
    std::optional<TIniFile> writer; // made in the child
    loop.Write = [&](long i) {
        if (i == 0)
            writer.emplace(Path);
        writer->WriteString("s", "k", std::to_string(i));
    };
    loop.Whole = [&](int round) {
        const std::string now = Get();
        // The size must exceed head and tail together: then the two cannot overlap, the value has
        // at least one character, and the unsigned subtraction below cannot wrap.
        const bool whole =
            now.size() > head.size() + tail.size() && now.starts_with(head) && now.ends_with(tail);
        const std::string value =
            whole ? now.substr(head.size(), now.size() - head.size() - tail.size()) : "";
        // Either no write was completed and "init" is still there, or the value is the decimal
        // number of some write.
        const bool valid =
            whole && (value == "init" || (!value.empty() && value.find_first_not_of("0123456789") ==
                                                                std::string::npos));
        EXPECT_TRUE(valid) << "round " << round << ": " << now.substr(0, 40);
        EXPECT_EQ(TIniFile(Path).ReadString("filler", "f2999", ""),
                  std::string(40, 'a' + 2999 % 26));
        // A killed writer cannot clean up after itself, so its temporary file is removed here, and
        // counted as proof that the kill came in mid-write.
        midWrite += RemoveTemporaries(Dir);
        return valid;
    };
    EXPECT_EQ(RunKillLoop(loop), 0);
    std::cout << loop.Rounds << " rounds, " << midWrite << " killed while writing\n";
}

TEST(IniGlobal, TheSettingsFileOfTheRunIsInTheCurrentFolderAtFirstUse) {
    std::string pattern = ::testing::TempDir() + "cwd.XXXXXX";
    // mkdtemp fills in the X characters in place, which is why it gets the string's own buffer.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path before = fs::current_path();
    fs::current_path(pattern);
    // Asked back from the system instead of using the pattern, because a symbolic link in the
    // temporary path would make the two spellings differ.
    const std::string expected = fs::current_path().string() + "/settings.ini";
    // Holds only while nothing earlier in the same process has called ObtainIniFile.
    EXPECT_EQ(IniFile, nullptr);
    TIniFile& ini = ObtainIniFile();
    // Back to the old folder before the second call: the path was fixed at first use and must not
    // follow later changes.
    fs::current_path(before);
    EXPECT_EQ(&ObtainIniFile(), &ini);
    EXPECT_EQ(IniFile, &ini);
    EXPECT_EQ(ini.FileName(), expected);
    // The write must land in the temporary folder although the current folder is now another one.
    ini.WriteInteger("global", "difficult", 5);
    EXPECT_TRUE(fs::exists(expected));
    fs::remove_all(pattern);
}

} // namespace
