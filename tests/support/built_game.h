// Game files built from builder source into a temporary directory, and a
// guard that makes that directory the current one (the loader reads the
// game files from the current directory, as the player does).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "builder/game_data.h"
#include "builder/source.h"

namespace yarne::testing {

class BuiltGame {
  public:
    // Builds `source`; a source that does not build fails the test.
    explicit BuiltGame(std::string_view source) {
        namespace fs = std::filesystem;
        std::random_device random;
        dir_ = fs::temp_directory_path() /
               ("yarne-test-" + std::to_string(random()) + std::to_string(random()));
        fs::remove_all(dir_);
        build::BuildResult result = build::ParseSource(source, "fixture.src");
        for (const auto& e : result.Errors) ADD_FAILURE() << e.ToString();
        data_ = result.Game;
        if (result.Ok()) {
            std::string error = build::WriteGameFiles(data_, dir_.string());
            if (!error.empty()) ADD_FAILURE() << error;
        }
        previous_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~BuiltGame() {
        std::error_code ec;
        std::filesystem::current_path(previous_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    BuiltGame(const BuiltGame&) = delete;
    BuiltGame& operator=(const BuiltGame&) = delete;

    const build::GameData& Data() const { return data_; }
    std::string Name() const { return data_.BaseName; }
    std::filesystem::path File(std::string_view extension) const {
        return dir_ / (data_.BaseName + std::string(extension));
    }
    std::string Read(std::string_view extension) const {
        std::ifstream in(File(extension), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(std::string_view extension, const std::string& bytes) const {
        std::ofstream out(File(extension), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

  private:
    std::filesystem::path dir_;
    std::filesystem::path previous_;
    build::GameData data_;
};

}  // namespace yarne::testing
