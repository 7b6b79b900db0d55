// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: one read and one write of a key in a file of 60 keys,
// and a read of a 50 MB file; the same lookups and writes on the text alone.
#include "persist/core/IniFile.h"
#include "persist/core/IniText.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

// A folder of its own with a settings file of 60 keys in four sections.
class TBenchFile {
public:
    explicit TBenchFile(const std::string& content) {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/bench.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        Dir = pattern;
        Path = Dir + "/settings.ini";
        std::ofstream(Path, std::ios::binary) << content;
    }
    ~TBenchFile() { std::filesystem::remove_all(Dir); }

    std::string Dir;
    std::string Path;
};

std::string SixtyKeys() {
    std::string text;
    const char* sections[] = {"settings", "global", "rec", "save"};
    for (int s = 0; s < 4; ++s) {
        text += std::string("[") + sections[s] + "]\r\n";
        for (int k = 0; k < 15; ++k)
            text += "key" + std::to_string(k) + "=" + std::to_string(1000 * s + k) + "\r\n";
    }
    return text;
}

// Waits until a change of the file can no longer hide from its time stamps,
// so that reads trust its identity and look at the stat only.
void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
}

void BM_IniReadSettled(benchmark::State& state) {
    TBenchFile file(SixtyKeys());
    const TIniFile ini(file.Path);
    Settle();
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.ReadInteger("save", "key" + std::to_string(k), 0));
        k = (k + 1) % 15;
    }
}
BENCHMARK(BM_IniReadSettled);

// A file changed within the last two seconds is read again and compared.
void BM_IniReadJustChanged(benchmark::State& state) {
    TBenchFile file(SixtyKeys());
    const TIniFile ini(file.Path);
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.ReadInteger("save", "key" + std::to_string(k), 0));
        k = (k + 1) % 15;
    }
}
BENCHMARK(BM_IniReadJustChanged)->MinTime(0.5);

// A fresh object each time: the file is read and searched from scratch.
void BM_IniReadFirst(benchmark::State& state) {
    TBenchFile file(SixtyKeys());
    for (auto _ : state) {
        const TIniFile ini(file.Path);
        benchmark::DoNotOptimize(ini.ReadInteger("save", "key14", 0));
    }
}
BENCHMARK(BM_IniReadFirst);

// Replacing a value: temporary file, flush, rename, flush of the folder.
void BM_IniWrite(benchmark::State& state) {
    TBenchFile file(SixtyKeys());
    TIniFile ini(file.Path);
    int value = 0;
    for (auto _ : state)
        ini.WriteInteger("global", "key7", ++value);
}
BENCHMARK(BM_IniWrite)->Unit(benchmark::kMicrosecond);

// A lookup in a text of 60 keys parsed afresh each time: the scan of the
// lines without the file around it.
void BM_IniTextFind(benchmark::State& state) {
    const std::string content = SixtyKeys();
    for (auto _ : state) {
        const TIniText text(content);
        benchmark::DoNotOptimize(text.ReadInteger("save", "key14", 0));
    }
}
BENCHMARK(BM_IniTextFind);

// A value replaced in a text of 60 keys.
void BM_IniTextWrite(benchmark::State& state) {
    TIniText text(SixtyKeys());
    int value = 0;
    for (auto _ : state) {
        text.WriteInteger("global", "key7", ++value);
        benchmark::DoNotOptimize(text.Content().data());
    }
}
BENCHMARK(BM_IniTextWrite);

std::string FiftyMegabytes() {
    std::string text;
    text.reserve(52 << 20);
    for (int s = 0; text.size() < (50u << 20); ++s) {
        text += "[section" + std::to_string(s) + "]\r\n";
        for (int k = 0; k < 100; ++k)
            text += "key" + std::to_string(k) + "=" + std::string(40, 'a' + k % 26) + "\r\n";
    }
    return text + "[last]\r\nkey=1\r\n";
}

// A key at the end of a 50 MB file, the file read afresh each time.
void BM_IniRead50MBFirst(benchmark::State& state) {
    TBenchFile file(FiftyMegabytes());
    for (auto _ : state) {
        const TIniFile ini(file.Path);
        benchmark::DoNotOptimize(ini.ReadInteger("last", "key", 0));
    }
}
BENCHMARK(BM_IniRead50MBFirst)->Unit(benchmark::kMillisecond);

// The same file once it has settled: each read is a stat.
void BM_IniRead50MBSettled(benchmark::State& state) {
    TBenchFile file(FiftyMegabytes());
    const TIniFile ini(file.Path);
    Settle();
    benchmark::DoNotOptimize(ini.ReadInteger("last", "key", 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini.ReadInteger("last", "key", 0));
}
BENCHMARK(BM_IniRead50MBSettled);

} // namespace
