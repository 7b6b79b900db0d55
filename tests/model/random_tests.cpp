// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Pearson's statistic of `draws` values of Random(k) sorted into `buckets`
// equal ranges (k a multiple of buckets).
double ChiSquare(std::uint32_t k, std::uint32_t buckets, int draws) {
    std::vector<int> seen(buckets);
    const std::uint32_t width = k / buckets;
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t r = Random(k);
        EXPECT_LT(r, k);
        ++seen[r / width];
    }
    const double expected = static_cast<double>(draws) / buckets;
    double chi = 0;
    for (int n : seen)
        chi += (n - expected) * (n - expected) / expected;
    return chi;
}

} // namespace

TEST(Random, SmallRangesAreUniform) {
    RandSeed(12345);
    // Bounds far above the 99.9% points (26.1 for 8 degrees of freedom, 124.8
    // for 80): a fault shows up as thousands.
    EXPECT_LT(ChiSquare(9, 9, 90000), 40.0);
    EXPECT_LT(ChiSquare(2, 2, 20000), 20.0);
    EXPECT_LT(ChiSquare(81, 81, 81000), 160.0);
}

TEST(Random, LargeRangeHasNoModuloBias) {
    // With a plain 32-bit draw mod 3 * 2^30 the lowest third would come up
    // twice as often as each of the others.
    RandSeed(777);
    EXPECT_LT(ChiSquare(3u << 30, 3, 30000), 20.0);
}

TEST(Random, DegenerateBounds) {
    RandSeed(1);
    EXPECT_EQ(Random(0), 0u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random(1), 0u);
}

TEST(Random, SeedFixesTheSequence) {
    RandSeed(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random(1000000));
    RandSeed(42);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random(1000000), first[i]);
    RandSeed(43);
    int same = 0;
    for (int i = 0; i < 20; ++i)
        same += Random(1000000) == first[i];
    EXPECT_LT(same, 3);
}
