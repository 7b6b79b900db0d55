// SPDX-License-Identifier: GPL-3.0-or-later
// Utility routines: the digest of a 200-byte text, a radix conversion.
#include "util/functions.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_StrMD5_200Bytes(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += static_cast<char>('A' + i % 26);
    for (auto _ : state)
        benchmark::DoNotOptimize(StrMD5(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 200);
}
BENCHMARK(BM_StrMD5_200Bytes);

void BM_ConvertBase_15Digits(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ConvertBase("999999999999999", 10, 16));
}
BENCHMARK(BM_ConvertBase_15Digits);

} // namespace
