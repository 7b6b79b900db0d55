// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a folder of the process's own for the settings
// file, the file's bytes put and got without TIniFile, a reader of the fuzzer's
// input from front to back, and a check that stops the run with a message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

// A broken property: the message goes to stderr and the run aborts, which
// libFuzzer reports as a crash and keeps the input.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzz {

// A fresh folder, made on first use (on /dev/shm when there is one, so that the
// many small writes stay in memory) and removed when the process ends.
inline const std::string& Folder() {
    static const std::string folder = [] {
        std::string base = "/dev/shm";
        if (::access(base.c_str(), W_OK) != 0) {
            const char* tmp = std::getenv("TMPDIR");
            base = tmp && *tmp ? tmp : "/tmp";
        }
        std::string pattern = base + "/sudoku-fuzz.XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        static const std::string made = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return pattern;
    }();
    return folder;
}

inline std::string SettingsPath() {
    return Folder() + "/settings.ini";
}

// The file's bytes, nullopt when it is missing.
inline std::optional<std::string> Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the file the way an editor would (a new file renamed into place);
// nullopt removes it.
inline void Put(const std::string& path, const std::optional<std::string>& bytes) {
    if (!bytes) {
        std::remove(path.c_str());
        return;
    }
    const std::string temp = path + ".put";
    std::ofstream(temp, std::ios::binary | std::ios::trunc) << *bytes;
    FUZZ_CHECK(std::rename(temp.c_str(), path.c_str()) == 0);
}

// The input, read from the front. Past its end every byte reads as 0 and
// every text as empty. Texts end like libFuzzer's own: a backslash followed
// by another backslash is one backslash, followed by anything else it ends the
// text (both bytes taken); the text also ends at its length limit.
class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    bool Empty() const { return Size == 0; }

    std::uint8_t Byte() {
        if (Size == 0)
            return 0;
        --Size;
        return *Data++;
    }
    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i)
            w = w << 8 | Byte();
        return w;
    }
    std::string Text(std::size_t maxLength) {
        std::string text;
        while (Size > 0 && text.size() < maxLength) {
            const char c = static_cast<char>(Byte());
            if (c == '\\' && Size > 0) {
                const char next = static_cast<char>(Byte());
                if (next != '\\')
                    break;
            }
            text += c;
        }
        return text;
    }
    // Whatever is left.
    std::string Rest() {
        std::string text(reinterpret_cast<const char*>(Data), Size);
        Data += Size;
        Size = 0;
        return text;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
};

} // namespace fuzz
