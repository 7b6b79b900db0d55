// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: a reader of the fuzzer's input from front to
// back, and a check that stops the run with a message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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
