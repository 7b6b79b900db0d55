#pragma once
// The program-wide pseudo-random generator: xoshiro256** with an unbiased
// bounded draw (Lemire's multiply-and-reject). One shared state for the whole
// program; used on the user-interface thread only.
#include <cstdint>

// Seeds the shared generator from the clock. The puzzle model calls this once.
void Randomize();
// Seeds the shared generator with a fixed value (tests and benchmarks).
void RandSeed(std::uint64_t seed);
// A uniform integer 0..k-1; 0 when k is 0.
std::uint32_t Random(std::uint32_t k);
// The next raw 64-bit output of the shared generator.
std::uint64_t RandomBits();
