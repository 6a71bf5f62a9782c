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

// Waits up to five seconds for the file a program writes as its run ends (a
// print run's PDF).
void wait_for_file(const std::filesystem::path& path);

// Installs the build with cmake --install into prefix, its output in
// prefix/install.log; std::system's answer.
int install_build(const std::filesystem::path& prefix);

// The date as the programs stamp new data files: mm-dd-yyyy, today.
std::string today();

// keys sent times over.
std::string repeated(const std::string& keys, int times);

// Keys to send and the text that then shows.
struct KeysAndScreen {
  const char* keys;
  const char* shows;
};

// kor9sort's criteria screens answered with no sort, select or search field,
// from the sort field question to the printing setup.
inline constexpr KeysAndScreen no_criteria[] = {
    {"\r", "WHICH DATA FIELD TO SELECT ON?"},
    {"\r", "SORT/SELECT FIELDS PICKED -- any changes (y/n)"},
    {"n\r", "WHICH DATA FIELD TO SEARCH ON?"},
    {"\r", "sort/select/SEARCH FIELDS PICKED -- any changes (y/n)"},
    {"n\r", "No select fields selected"},
    {"x", "SORT/SELECT RANGES PICKED -- any changes (y/n)"},
    {"n\r", "No search fields selected"},
    {"x", "SORT/SELECT/SEARCH RANGES PICKED -- any changes (y/n)"},
    {"n\r", "Press any key when you are ready to start printing."},
};

}  // namespace kor9::e2e
