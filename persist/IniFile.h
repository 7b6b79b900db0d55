#pragma once
// The settings file, read and written by the rules of Windows profile files:
// names matched without regard to letter case, values trimmed of blanks and of
// one pair of enclosing quote marks, the first of duplicate sections or keys
// wins, new keys after the last entry of their section, new sections at the
// end. Every read consults the file; every write replaces it crash-safely
// (temporary file in the same folder, flushed, renamed over the old one).
// Texts are Windows-1251 byte strings.
#include <cstdint>
#include <string>
#include <string_view>

class TIniFile {
public:
    explicit TIniFile(std::string path);
    const std::string& FileName() const { return Path; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // A refused write throws EAppError with a Russian message naming the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    std::string Path;
};

// The one settings file of the run: "<current directory>/settings.ini", made
// by the first caller and kept to the end.
TIniFile& ObtainIniFile();
// Null until ObtainIniFile() has run.
extern TIniFile* IniFile;
