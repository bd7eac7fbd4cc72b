#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// A directory of its own for each test, empty at its start and removed at its
// end.
class ScratchDir : public testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        dir = std::filesystem::path(testing::TempDir()) / ("scratch_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directory(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string name(std::string const& file) const { return (dir / file).string(); }
};
