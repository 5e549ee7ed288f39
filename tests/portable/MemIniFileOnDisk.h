#pragma once

// INI files on the disk, for the tests of reading them (portable) and of
// writing them (Win32): a folder of its own for each test, so runs never meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

class MemIniFileOnDisk : public testing::Test {
protected:
    using Names = std::vector<std::string>;

    void SetUp() override
    {
        std::random_device random;
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        do
            Folder = std::filesystem::temp_directory_path() /
                     ("tessarine-ini-" + test + "-" + std::to_string(random()));
        while (!std::filesystem::create_directory(Folder));
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string PathOf(const std::string& name) const { return (Folder / name).string(); }

    static void WriteBytes(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The names in the folder (the test's own when none is given), sorted.
    Names Listing(const std::string& folder = {}) const
    {
        Names names;
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.empty() ? Folder : std::filesystem::path(folder)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path Folder;
};
