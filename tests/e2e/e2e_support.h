#pragma once
// What the end-to-end tests and the terminal benchmark share: an empty
// working folder, the keys as xterm-256color sends them, screen rows.
#include <filesystem>
#include <string>

namespace kor9::e2e {

// The main menu's last row: the program is ready for its keys.
inline constexpr const char* main_menu_prompt = "Press the function key for the desired action";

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

// A screen row as the terminal shows it: text from column, blanks to 80.
std::string at_column(int column, const std::string& text);

// The bytes of a file the program wrote (empty when there is none).
std::string read_file(const std::filesystem::path& path);

// The date as the programs stamp new data files: mm-dd-yyyy, today.
std::string today();

// keys sent times over.
std::string repeated(const std::string& keys, int times);

}  // namespace kor9::e2e
