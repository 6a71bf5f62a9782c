/*
 * Prepares what a terminal test needs around the program it runs and builds the strings it sends
 * or compares. A TempFolder owns a directory on disk for as long as the object lives; the free
 * functions carry nothing from one call to the next. Program and build locations are fixed at
 * compile time by the KOR9_ macros.
 */
#include "tests/e2e/e2e_support.h"

#include <stdlib.h>
#include <time.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace kor9::e2e {

TempFolder::TempFolder() {
  // mkdtemp overwrites the six X's in place, so path_ is set only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "kor9e2e.XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string program_path(const std::string& name) { return std::string(KOR9_BIN_DIR) + "/" + name; }

void wait_for_file(const std::filesystem::path& path) {
  // Giving up after 100 tries looks the same to the caller as success.
  for (int tries = 0; tries < 100 && !std::filesystem::exists(path); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

int install_build(const std::filesystem::path& prefix) {
  // The shell opens install.log before cmake runs, so prefix must already exist.
  std::filesystem::create_directories(prefix);
  const std::string install = "cmake --install '" KOR9_BUILD_DIR "' --prefix '" + prefix.string() + "' >'" +
                              (prefix / "install.log").string() + "' 2>&1";
  return std::system(install.c_str());
}

std::string today() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  std::array<char, 16> text{};
  strftime(text.data(), text.size(), "%m-%d-%Y", &local);
  return text.data();
}

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string repeated(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

std::string at_column(int column, const std::string& text) {
  // Columns count from 1: column 20 puts 19 blanks first.
  std::string row(static_cast<std::size_t>(column - 1), ' ');
  row += text;
  row.resize(80, ' ');
  return row;
}

std::string function_key_bytes(int n) {
  // The numbers skip 16: F5 is 15, F6 is 17.
  static const std::array<const char*, 10> keys = {"\x1bOP",   "\x1bOQ",   "\x1bOR",   "\x1bOS",
                                                   "\x1b[15~", "\x1b[17~", "\x1b[18~", "\x1b[19~",
                                                   "\x1b[20~", "\x1b[21~"};
  return keys.at(static_cast<std::size_t>(n - 1));
}

}  // namespace kor9::e2e
