// A test's own folder in the build tree, made before each test and removed after it, with
// the files a test writes there and reads back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class ScratchFolder : public ::testing::Test {
protected:
    explicit ScratchFolder(const std::string& prefix) : prefix_(prefix) {}

    void SetUp() override {
        dir_ = std::filesystem::path(ZELPH_BINARY_DIR) / (prefix_ + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
        return path(name);
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;

private:
    std::string prefix_;
};
