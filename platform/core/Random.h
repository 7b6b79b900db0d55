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

// Test hook: a replacement source for Random. While one is set, Random(k) with
// k > 0 returns source(k) % k and leaves the shared generator untouched; a test
// can so count the draws, or steer the puzzle model into dead ends (a source
// that always answers 0 makes every fill attempt fail). nullptr restores the
// shared generator. Not for use by the program itself.
using TRandomSource = std::uint32_t (*)(std::uint32_t k);
void SetRandomSource(TRandomSource source);
