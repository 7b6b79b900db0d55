// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A writer in a child process, killed with SIGKILL at a random moment, round
// after round: what the file holds after each kill shows whether a write can
// ever be caught half done.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

struct TKillLoop {
    int Rounds = 200;
    unsigned Seed = 12345;
    // The kill comes 0 to this many microseconds after the first write of the
    // round has completed.
    int MaxDelayUs = 3000;
    // Puts the starting file in place before each round.
    std::function<void()> Prepare;
    // Write number i of the child (i = 0, 1, 2, ...); runs only in the child.
    std::function<void(long i)> Write;
    // True when the file holds a state that a run of complete writes leaves.
    std::function<bool(int round)> Whole;
};

// The number of rounds: SUDOKU_INI_KILL_ROUNDS when set, else `fallback`.
inline int KillRounds(int fallback) {
    if (const char* env = std::getenv("SUDOKU_INI_KILL_ROUNDS"))
        return std::max(1, std::atoi(env));
    return fallback;
}

// Runs the rounds and gives the number of torn files found.
inline int RunKillLoop(const TKillLoop& loop) {
    std::mt19937 random(loop.Seed);
    int torn = 0;
    for (int round = 0; round < loop.Rounds; ++round) {
        loop.Prepare();
        int ready[2];
        if (::pipe(ready) != 0) {
            ADD_FAILURE() << "pipe";
            return torn;
        }
        const pid_t child = ::fork();
        if (child < 0) {
            ADD_FAILURE() << "fork";
            return torn;
        }
        if (child == 0) {
            ::close(ready[0]);
            try {
                for (long i = 0;; ++i) {
                    loop.Write(i);
                    if (i == 0 && ::write(ready[1], "x", 1) != 1)
                        ::_exit(1);
                }
            } catch (const std::exception&) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        char signal = 0;
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(random() % loop.MaxDelayUs));
        ::kill(child, SIGKILL);
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) {
            ADD_FAILURE() << "round " << round << ": the writer ended by itself, status " << status;
            return torn;
        }
        if (!loop.Whole(round))
            ++torn;
    }
    return torn;
}

// A killed writer may leave its temporary file ".settings.ini.XXXXXX" in the
// folder; this gives their number. Any other name besides the settings file
// itself fails the test.
inline int CountTemporaries(const std::string& dir) {
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name == "settings.ini")
            continue;
        EXPECT_TRUE(name.starts_with(".settings.ini.")) << name;
        ++found;
    }
    return found;
}
