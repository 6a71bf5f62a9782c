#pragma once
// What the end-to-end tests share: an empty working folder and the keys as
// xterm-256color sends them.
#include <filesystem>
#include <string>

namespace kor9::e2e {

// A fresh temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The path of one of the built programs ("kor9data").
std::string program_path(const std::string& name);

// Function key n (1..10) as xterm-256color sends it.
std::string function_key_bytes(int n);

}  // namespace kor9::e2e
