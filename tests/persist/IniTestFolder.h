// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder per test with the path of a settings file in it, and the
// file's bytes put and got without going through TIniFile.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

class IniTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "ini.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Dir = pattern;
        Path = Dir + "/settings.ini";
    }
    void TearDown() override {
        ::chmod(Dir.c_str(), 0700);
        std::error_code ignored;
        std::filesystem::remove_all(Dir, ignored);
    }

    // Replaces the file's bytes the way an editor would.
    void Put(const std::string& bytes) const {
        const std::string temp = Path + ".new";
        std::ofstream(temp, std::ios::binary) << bytes;
        ASSERT_EQ(std::rename(temp.c_str(), Path.c_str()), 0);
    }
    std::string Get() const {
        std::ifstream in(Path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Names in the folder other than the settings file itself.
    std::vector<std::string> Strays() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Dir))
            if (entry.path().filename() != "settings.ini")
                names.push_back(entry.path().filename().string());
        return names;
    }

    std::string Dir;
    std::string Path;
};
