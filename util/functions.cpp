// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/functions.h"

#include <cmath>
#include <cstring>

// ---------------------------------------------------------------------------
// StrMD5: MD5 as RFC 1321 defines it.
// ---------------------------------------------------------------------------
namespace {

struct MD5Context {
    std::uint32_t fill;     // bytes waiting in buffer (0..63)
    std::uint32_t bits[2];  // message length in bits: low, high
    std::uint32_t state[4]; // A, B, C, D
    std::uint8_t buffer[64];
};

void MD5Clear(MD5Context& ctx) {
    std::memset(&ctx, 0, sizeof ctx);
}

void MD5Init(MD5Context& ctx) {
    MD5Clear(ctx);
    ctx.state[0] = 0x67452301u;
    ctx.state[1] = 0xEFCDAB89u;
    ctx.state[2] = 0x98BADCFEu;
    ctx.state[3] = 0x10325476u;
}

inline std::uint32_t RotateLeft(std::uint32_t x, unsigned n) {
    return (x << n) | (x >> (32 - n));
}

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Shift amounts of the four steps of each round.
constexpr unsigned kShift[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// The message word that each step takes: round 1 in order, then 5i + 1, 3i + 5
// and 7i (mod 16).
constexpr int kWord[64] = {0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                           1, 6, 11, 0,  5,  10, 15, 4,  9,  14, 3,  8,  13, 2,  7,  12,
                           5, 8, 11, 14, 1,  4,  7,  10, 13, 0,  3,  6,  9,  12, 15, 2,
                           0, 7, 14, 5,  12, 3,  10, 1,  8,  15, 6,  13, 4,  11, 2,  9};

// The four round functions of RFC 1321.
inline std::uint32_t RoundF(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (b & c) | (~b & d);
}
inline std::uint32_t RoundG(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return (b & d) | (c & ~d);
}
inline std::uint32_t RoundH(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return b ^ c ^ d;
}
inline std::uint32_t RoundI(std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return c ^ (b | ~d);
}

// The 16 steps of one round, on the working copy a, b, c, d of the state.
template <int kRound, std::uint32_t (*F)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void MD5Round(std::uint32_t (&v)[4], const std::uint32_t (&x)[16]) {
    std::uint32_t a = v[0], b = v[1], c = v[2], d = v[3];
#pragma GCC unroll 16
    for (int i = 0; i < 16; ++i) {
        const int step = 16 * kRound + i;
        const std::uint32_t next =
            b + RotateLeft(a + F(b, c, d) + kSine[step] + x[kWord[step]], kShift[kRound][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    v[0] = a;
    v[1] = b;
    v[2] = c;
    v[3] = d;
}

void MD5Transform(MD5Context& ctx) {
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i) {
        const std::uint8_t* p = ctx.buffer + 4 * i;
        x[i] = std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
               (std::uint32_t{p[3]} << 24);
    }
    std::uint32_t v[4] = {ctx.state[0], ctx.state[1], ctx.state[2], ctx.state[3]};
    MD5Round<0, RoundF>(v, x);
    MD5Round<1, RoundG>(v, x);
    MD5Round<2, RoundH>(v, x);
    MD5Round<3, RoundI>(v, x);
    for (int i = 0; i < 4; ++i)
        ctx.state[i] += v[i];
    std::memset(ctx.buffer, 0, sizeof ctx.buffer);
    ctx.fill = 0;
}

void MD5Update(MD5Context& ctx, const std::uint8_t* data, std::size_t length) {
    const auto low = static_cast<std::uint32_t>(length << 3);
    const std::uint32_t before = ctx.bits[0];
    ctx.bits[0] += low;
    ctx.bits[1] += static_cast<std::uint32_t>(length >> 29);
    if (ctx.bits[0] < before)
        ++ctx.bits[1];
    while (length > 0) {
        std::size_t chunk = 64 - ctx.fill;
        if (chunk > length)
            chunk = length;
        std::memcpy(ctx.buffer + ctx.fill, data, chunk);
        ctx.fill += static_cast<std::uint32_t>(chunk);
        data += chunk;
        length -= chunk;
        if (ctx.fill == 64)
            MD5Transform(ctx);
    }
}

void MD5Final(MD5Context& ctx, std::uint8_t digest[16]) {
    ctx.buffer[ctx.fill] = 0x80;
    if (ctx.fill >= 56)
        MD5Transform(ctx); // the bytes behind 0x80 are zero; leaves a zero buffer
    for (int i = 0; i < 4; ++i) {
        ctx.buffer[56 + i] = static_cast<std::uint8_t>(ctx.bits[0] >> (8 * i));
        ctx.buffer[60 + i] = static_cast<std::uint8_t>(ctx.bits[1] >> (8 * i));
    }
    MD5Transform(ctx);
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i)
            digest[4 * w + i] = static_cast<std::uint8_t>(ctx.state[w] >> (8 * i));
    MD5Clear(ctx);
}

constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

} // namespace

std::string StrMD5(std::string_view text) {
    MD5Context ctx;
    MD5Init(ctx);
    MD5Update(ctx, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    std::uint8_t digest[16];
    MD5Final(ctx, digest);
    std::string result;
    result.reserve(32);
    for (std::uint8_t byte : digest) {
        if (byte >= 16)
            result += kDigits[byte >> 4];
        result += kDigits[byte & 15];
    }
    return result;
}

// ---------------------------------------------------------------------------
// ConvertBase
// ---------------------------------------------------------------------------
namespace {

// A non-negative whole number of up to 34 * 32 bits, least significant word
// first. ConvertBase keeps its running number as a double; this type only
// serves to form each digit's weight and product exactly and to round the sum
// the way one IEEE double addition does.
struct BigNum {
    static constexpr int kWords = 34;
    std::uint32_t w[kWords]{};

    int BitLength() const {
        for (int i = kWords - 1; i >= 0; --i)
            if (w[i] != 0)
                return 32 * i + (32 - __builtin_clz(w[i]));
        return 0;
    }
    bool Bit(int n) const { return (w[n / 32] >> (n % 32)) & 1u; }
    // this *= m; the caller keeps the result below 2^(32 * kWords).
    void Multiply(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (auto& word : w) {
            const std::uint64_t t = std::uint64_t{word} * m + carry;
            word = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    // this /= m, remainder dropped (exact for the powers of the radix used here).
    void Divide(std::uint32_t m) {
        std::uint64_t rest = 0;
        for (int i = kWords - 1; i >= 0; --i) {
            const std::uint64_t t = (rest << 32) | w[i];
            w[i] = static_cast<std::uint32_t>(t / m);
            rest = t % m;
        }
    }
    // this += other * m.
    void AddProduct(const BigNum& other, std::uint32_t m) {
        std::uint64_t carry = 0;
        for (int i = 0; i < kWords; ++i) {
            const std::uint64_t t = std::uint64_t{other.w[i]} * m + w[i] + carry;
            w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    void AddPowerOfTwo(int n) {
        for (int i = n / 32; i < kWords; ++i) {
            const std::uint32_t add = i == n / 32 ? (1u << (n % 32)) : 1u;
            w[i] += add;
            if (w[i] >= add)
                break; // no carry into the next word
        }
    }
    void ClearBelow(int n) {
        for (int i = 0; i < n / 32; ++i)
            w[i] = 0;
        if (n % 32 != 0)
            w[n / 32] &= ~((1u << (n % 32)) - 1u);
    }
    // Rounds to the nearest double (ties to even), as one double addition
    // rounds its exact sum. False when that double is infinite (2^1024 or more).
    bool RoundToDouble() {
        const int length = BitLength();
        if (length > 53) {
            const int dropped = length - 53;
            const bool half = Bit(dropped - 1);
            bool sticky = false;
            for (int i = 0; i < dropped - 1 && !sticky; ++i)
                sticky = Bit(i);
            ClearBelow(dropped);
            if (half && (sticky || Bit(dropped)))
                AddPowerOfTwo(dropped);
        }
        return BitLength() <= 1024;
    }
    // Exact: the value has at most 53 significant bits, and so has every prefix
    // of its words taken from the top.
    double ToDouble() const {
        double d = 0;
        for (int i = kWords - 1; i >= 0; --i)
            d = d * 4294967296.0 + w[i];
        return d;
    }
};

// The digits of a whole number below 2^53 in radix 2..36. In this range the
// double steps of ConvertBase's output (remainder, then number minus
// remainder divided by the radix) are exact, so integer steps give the same.
std::string ToRadix(std::uint64_t value, unsigned radix) {
    if (value == 0)
        return "0";
    char digits[64];
    int n = 0;
    for (; value > 0; value /= radix)
        digits[n++] = kDigits[value % radix];
    std::string result;
    while (n > 0)
        result += digits[--n];
    return result;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The number is read as an IEEE double that starts at zero and is rounded to
// the nearest double after each digit's value x weight has been added; the
// weight (radix^position) and the product are formed exactly before that
// rounding. Neither double nor long double can hold such a weight exactly once
// it passes 53 (64) significant bits (36^30 has 94 non-zero low-order bits), so
// the sum is formed in BigNum and rounded to double precision by hand, which
// gives exactly what an exact-product-then-round double addition gives. A sum
// of 2^1024 or more would be an infinite double: that, like every other input
// that does not give a finite number, is reported as "Error". So the running
// number never needs more than 1024 + 6 bits, and the digit loop is bounded.
std::string ConvertBase(std::string_view text, std::uint8_t fromBase, std::uint8_t toBase) {
    static const std::string kError = "Error";
    if (text.empty() || fromBase < 2 || fromBase > 36 || toBase < 2 || toBase > 36)
        return kError;
    std::size_t first = text.size(); // the first digit that is not 0
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int v = DigitValue(text[i]);
        if (v < 0 || v >= fromBase)
            return kError;
        if (v != 0 && first == text.size())
            first = i;
    }
    // Below 2^53 every partial sum is a whole number that a double holds, so
    // no addition rounds: the exact value is the double's value.
    std::uint64_t exact = 0;
    bool small = true;
    for (std::size_t i = first; i < text.size() && small; ++i)
        small = !__builtin_mul_overflow(exact, std::uint64_t{fromBase}, &exact) &&
                !__builtin_add_overflow(exact, std::uint64_t(DigitValue(text[i])), &exact) &&
                exact < (std::uint64_t{1} << 53);
    if (small)
        return ToRadix(exact, toBase);
    // Otherwise the sum is formed digit by digit, rounded as the doubles would.
    BigNum number; // always a value that a finite double holds
    // weight := fromBase ^ (digits after `first`); at 2^1024 or more the
    // first product alone makes the number infinite.
    BigNum weight;
    weight.w[0] = 1;
    for (std::size_t e = text.size() - 1 - first; e > 0; --e) {
        weight.Multiply(fromBase);
        if (weight.BitLength() > 1024)
            return kError;
    }
    for (std::size_t i = first; i < text.size(); ++i) {
        const int v = DigitValue(text[i]);
        if (v != 0) {
            number.AddProduct(weight, static_cast<std::uint32_t>(v));
            if (!number.RoundToDouble())
                return kError;
        }
        weight.Divide(fromBase);
    }
    double value = number.ToDouble();
    if (!std::isfinite(value))
        return kError;
    // Output in double arithmetic: remainder, then (number - remainder) / radix.
    // The number shrinks by at least half each time, so a finite double needs
    // at most about 1100 steps.
    const double radix = toBase;
    std::string reversed;
    while (value > 0) {
        const double rest = std::fmod(value, radix);
        int digit = static_cast<int>(rest);
        if (digit < 0 || digit >= toBase)
            digit = 0;
        reversed += kDigits[digit];
        value = (value - rest) / radix;
    }
    while (reversed.size() > 1 && reversed.back() == '0')
        reversed.pop_back();
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string XorStr(std::string_view text, std::uint8_t key) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
    return result;
}

std::string IfThenStr(bool flag, std::string_view ifTrue, std::string_view ifFalse) {
    return std::string(flag ? ifTrue : ifFalse);
}

std::string PadLeft(std::string_view text, std::int32_t width, char fill) {
    if (width <= 0 || text.size() >= static_cast<std::size_t>(width))
        return std::string(text);
    std::string result(static_cast<std::size_t>(width) - text.size(), fill);
    result += text;
    return result;
}

namespace {
void AppendTwoDigits(std::string& out, std::int64_t v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}
} // namespace

std::string SecondsToText(std::int32_t seconds) {
    std::string result;
    std::int64_t s = seconds;
    if (s < 0) { // never happens in use; written as the negative of the magnitude
        result += '-';
        s = -s;
    }
    result += std::to_string(s / 3600);
    result += ':';
    AppendTwoDigits(result, (s / 60) % 60);
    result += ':';
    AppendTwoDigits(result, s % 60);
    return result;
}
