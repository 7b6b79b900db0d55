#include "platform/core/Random.h"

#include <chrono>

namespace {

struct Xoshiro256 {
    std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                          0x2545F4914F6CDD1Dull};
};

Xoshiro256 gState;
TRandomSource gSource = nullptr;

inline std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

void RandSeed(std::uint64_t seed) {
    for (auto& word : gState.s)
        word = SplitMix(seed);
}

void Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandSeed(static_cast<std::uint64_t>(now));
}

std::uint64_t RandomBits() {
    auto& s = gState.s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

void SetRandomSource(TRandomSource source) {
    gSource = source;
}

std::uint32_t Random(std::uint32_t k) {
    if (k == 0)
        return 0;
    if (gSource != nullptr) [[unlikely]]
        return gSource(k) % k;
    // Lemire: map a 32-bit draw onto 0..k-1 by a 64-bit product, rejecting the
    // few low products that would make some results more likely than others.
    std::uint64_t m = (RandomBits() >> 32) * k;
    auto low = static_cast<std::uint32_t>(m);
    if (low < k) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-k) % k;
        while (low < threshold) {
            m = (RandomBits() >> 32) * k;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}
