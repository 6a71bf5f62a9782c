#pragma once
// A folder of its own for a fuzz run, with drive A's folder in it; it goes
// when the run ends.
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace kor9::fuzzing {

struct RunFolder {
  explicit RunFolder(std::string_view target)
      : path(std::filesystem::temp_directory_path() /
             ("kor9_fuzz_" + std::string(target) + "_" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path / "A");
  }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;
  ~RunFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  std::filesystem::path path;
};

}  // namespace kor9::fuzzing
