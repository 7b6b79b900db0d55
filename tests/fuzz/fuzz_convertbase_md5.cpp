// SPDX-License-Identifier: GPL-3.0-or-later
// ConvertBase and StrMD5 on arbitrary texts. Input: a mode byte, the source and
// target radix bytes, then the text (the rest of the input). Mode bit 0 maps
// every byte of the text to a digit of the source radix (when it is one), so
// that most inputs are numbers; bit 1 then writes letters in lower case.
//
// ConvertBase: the result is "Error" or digits of the target radix without
// leading zeros; "Error" exactly for an empty text, a radix outside 2..36, a
// character that is no digit of the source radix, or a number too large for a
// double; leading zeros and letter case change nothing; below 2^64 the result
// is that of a plain double computation whenever every weight and product is
// exact in a double (always so for radices that are powers of two).
//
// StrMD5: 16 to 32 upper-case hexadecimal digits and, when OpenSSL is there,
// the 16 bytes of its MD5 written with as few digits as each byte needs.
#include "tests/fuzz/FuzzSupport.h"
#include "util/functions.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef SUDOKU_FUZZ_OPENSSL
#include <openssl/evp.h>
#endif

namespace {

constexpr std::string_view Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

int ValueOf(char c) {
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    const std::size_t at = Digits.find(c);
    return c != '\0' && at != std::string_view::npos ? static_cast<int>(at) : -1;
}

bool GoodRadix(unsigned radix) {
    return radix >= 2 && radix <= 36;
}

// The digits of a finite whole double by the output rule: remainder first,
// then (number - remainder) / radix.
std::string DoubleDigits(double value, unsigned radix) {
    std::string reversed;
    while (value > 0) {
        const double rest = std::fmod(value, radix);
        reversed += Digits[static_cast<std::size_t>(rest)];
        value = (value - rest) / radix;
    }
    return reversed.empty() ? "0" : std::string(reversed.rbegin(), reversed.rend());
}

// The running number of ConvertBase by plain double arithmetic; nullopt when
// a weight or a product of a digit other than 0 would not be exact in a double.
std::optional<double> PlainSum(std::string_view text, unsigned radix) {
    // weights[k] = radix^k, 0 once it is no longer exact.
    std::vector<double> weights(text.size(), 0);
    double w = 1;
    for (std::size_t k = 0; k < text.size() && w != 0; ++k) {
        weights[k] = w;
        const double next = w * radix;
        w = std::isfinite(next) && std::fma(w, radix, -next) == 0 ? next : 0;
    }
    double sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int v = ValueOf(text[i]);
        if (v == 0)
            continue;
        const double weight = weights[text.size() - 1 - i];
        const double product = v * weight;
        if (weight == 0 || !std::isfinite(product) || std::fma(v, weight, -product) != 0)
            return std::nullopt;
        sum += product;
    }
    return sum;
}

void CheckConvertBase(const std::string& text, unsigned from, unsigned to) {
    const std::string result =
        ConvertBase(text, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to));
    bool valid = !text.empty() && GoodRadix(from) && GoodRadix(to);
    std::size_t significant = 0;
    for (char c : text) {
        const int v = ValueOf(c);
        valid = valid && v >= 0 && static_cast<unsigned>(v) < from;
        if (significant > 0 || v > 0)
            ++significant;
    }
    if (!valid) {
        FUZZ_CHECK(result == "Error");
        return;
    }
    const double bits = std::log2(static_cast<double>(from));
    if (significant > 0 && static_cast<double>(significant - 1) * bits > 1025) {
        FUZZ_CHECK(result == "Error"); // the weight of the first digit alone
        return;
    }
    if (static_cast<double>(significant) * bits < 1020)
        FUZZ_CHECK(result != "Error");
    if (result == "Error")
        return;
    FUZZ_CHECK(!result.empty());
    FUZZ_CHECK(result == "0" || result[0] != '0');
    FUZZ_CHECK((result == "0") == (significant == 0));
    for (char c : result) {
        const int v = ValueOf(c);
        FUZZ_CHECK(v >= 0 && static_cast<unsigned>(v) < to && !(c >= 'a' && c <= 'z'));
    }
    if (text.size() < 1200) {
        FUZZ_CHECK(ConvertBase("00" + text, static_cast<std::uint8_t>(from),
                               static_cast<std::uint8_t>(to)) == result);
        std::string other = text;
        for (char& c : other)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        FUZZ_CHECK(ConvertBase(other, static_cast<std::uint8_t>(from),
                               static_cast<std::uint8_t>(to)) == result);
    }
    if (const std::optional<double> sum = PlainSum(text, from); sum && *sum < 0x1p64)
        FUZZ_CHECK(result == DoubleDigits(*sum, to));
}

void CheckMD5(const std::string& text) {
    const std::string digest = StrMD5(text);
    FUZZ_CHECK(digest.size() >= 16 && digest.size() <= 32);
    for (char c : digest)
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
#ifdef SUDOKU_FUZZ_OPENSSL
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    FUZZ_CHECK(EVP_Digest(text.data(), text.size(), bytes, &length, EVP_md5(), nullptr) == 1);
    FUZZ_CHECK(length == 16);
    std::string expected;
    for (unsigned i = 0; i < length; ++i) {
        if (bytes[i] >= 16)
            expected += Digits[bytes[i] >> 4];
        expected += Digits[bytes[i] & 15];
    }
    FUZZ_CHECK(digest == expected);
#endif
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TInput in(data, size);
    const std::uint8_t mode = in.Byte();
    // Mostly radices in range; now and then any byte.
    const std::uint8_t rawFrom = in.Byte();
    const std::uint8_t rawTo = in.Byte();
    const unsigned from = mode & 4 ? rawFrom : rawFrom % 37;
    const unsigned to = mode & 8 ? rawTo : rawTo % 37;
    std::string text = in.Rest();
    if ((mode & 1) && GoodRadix(from))
        for (char& c : text) {
            c = Digits[static_cast<unsigned char>(c) % from];
            if ((mode & 2) && c >= 'A')
                c = static_cast<char>(c - 'A' + 'a');
        }
    CheckConvertBase(text, from, to);
    CheckMD5(text);
    return 0;
}
