// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file, read and written by the rules of Windows profile files:
// names matched without regard to letter case, values trimmed of blanks and of
// one pair of enclosing quote marks, the first of duplicate sections or keys
// wins, new keys after the last entry of their section, new sections at the
// end. Every read consults the file; every write replaces it crash-safely
// (temporary file in the same folder, flushed, renamed over the old one).
// Texts are Windows-1251 byte strings.
//
// Reading, in detail:
// - Lines end with CR LF, LF or CR. A UTF-8 byte order mark at the start of the
//   file is skipped. A line whose first non-blank character is ";" is a comment.
// - "[name]" (blanks allowed around the brackets and the name; anything after
//   "]" is ignored) starts a section. A line that starts with "[" but has no
//   "]" is no entry. Entries before the first section belong to none.
// - An entry is a line with "="; the key is what stands before the first "=",
//   without blanks around it. Lines without "=" are no entries.
// - Only the first section of a name is consulted, and in it the first entry
//   of a key. Names match with ASCII and Cyrillic (1251) letters folded.
// - A value is cut at a NUL byte, trimmed of spaces and tabs, freed of one
//   pair of enclosing quote marks (" or ', the same at both ends) and then cut
//   to its first 2047 characters.
// - Integers: an optional "+" or "-", then decimal digits, or "0x", "0X" or "$"
//   and hexadecimal digits. Without a sign a hexadecimal value of up to
//   FFFFFFFF is the 32-bit two's complement pattern ("$FFFFFFFF" is -1); with
//   a sign it is a magnitude that must fit the signed range. Anything else,
//   blanks inside, an empty value or a number outside the signed 32-bit range
//   gives the read's default.
//
// Writing, in detail:
// - Replacing a value rewrites only the bytes after "=" (and the blanks that
//   follow it) on that line; every other byte of the file stays.
// - A new key is written as "key=value" CR LF right after the last entry of
//   its section (after the header when it has none); a new section as
//   "[section]" CR LF "key=value" CR LF at the end of the file.
// - A value that would not read back as written (blanks or a pair of quote
//   marks at its ends) is stored inside double quotes, so that it does.
// - A value with a line break or a NUL byte, or a name that could not be read
//   back (blanks around it, "=" in a key, "]" in a section, line breaks),
//   cannot be stored: the write throws and the file stays as it was.
// - A file whose permission bits allow no writing at all counts as read-only
//   even for the superuser, like the read-only attribute of other systems.
// - A file that is there but cannot be read (no regular file, a read error,
//   larger than 256 MB) reads as defaults and is never overwritten.
#include "platform/core/AppError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

class TIniFile {
public:
    explicit TIniFile(std::string path);
    const std::string& FileName() const { return Path; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // A refused write throws EWriteRefused with a Russian message naming
    // the file; a name or value that cannot be stored throws EAppError.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Several keys of one section by one replacement of the file: the file
    // ends as the same writes one after another leave it, but a crash or a
    // refusal part way leaves none of them done.
    using TKeyValue = std::pair<std::string_view, std::string_view>;
    void WriteStrings(std::string_view section, std::span<const TKeyValue> values);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // The longest value a read gives back.
    static constexpr std::size_t MaxValueLength = 2047;

    struct TCache;

private:
    // The file's bytes as they are now (empty when it is missing or unreadable);
    // re-read only when the file's identity (device, inode, size, times) changed.
    const TCache& Current() const;

    [[noreturn]] void Refuse(const std::string& reason);

    std::string Path;
    mutable std::shared_ptr<TCache> Cache;
    // A refusal has been thrown and no write has gone through since.
    bool Refused = false;
};

// Parsing of an integer value by the rules above; false when it is not one.
bool ParseIniInteger(std::string_view text, std::int32_t& value);

// The system calls a write goes through. Tests replace them to bring about a
// full disk, a refused folder or a failed flush; the program leaves them be.
struct TIniFileSysCalls {
    int (*MakeTemp)(char* pattern);
    ssize_t (*Write)(int fd, const void* data, std::size_t size);
    int (*Fsync)(int fd);
    int (*Rename)(const char* from, const char* to);
};
extern TIniFileSysCalls IniFileSysCalls;

// The one settings file of the run: "<current directory>/settings.ini", made
// by the first caller and kept to the end.
TIniFile& ObtainIniFile();
// Null until ObtainIniFile() has run.
extern TIniFile* IniFile;
