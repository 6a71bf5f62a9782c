#pragma once
// The set-up file kor9.conf: drive folders, printer, serial ports, sound.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

// The sheet a printed page is placed on where pages are made (a PDF).
enum class Paper { letter, a4 };

struct Config {
  // Folder of each drive A..J, relative to the current folder or absolute;
  // empty when the drive is not given.
  std::array<std::string, 10> drive_folder{"A", "B", "."};
  char current = 'C';
  int diskettes = 2;
  std::string printer = "file:LPT1.PRN";
  Paper printer_page = Paper::letter;  // printer.page = letter | a4
  // Whether the file has a printer.page line: without one, the programs
  // take the system's paper (platform/system_paper.h).
  bool printer_page_given = false;
  // printer.margin: inches of paper left free at each edge of a page, 0 to 2
  // (0: up to the edge).
  double printer_margin = 0.25;
  bool printer_autolf = false;  // printer.autolf: a line feed after each carriage return on pages
  bool printer_raw = false;     // printer.raw: a print queue gets the bytes, not pages
  std::string com1 = "/dev/ttyS0";
  std::string com2 = "/dev/ttyS1";
  bool sound = true;

  // The last drive letter given (the logical drive count).
  int logical_drives() const;

  // Reads the text of a set-up file. Every unknown key and every bad value
  // (which keeps its default) adds a line to messages.
  static Config parse(std::string_view text, std::vector<std::string>& messages);
  // Reads the file; a missing file gives the defaults and no message. text,
  // when given, receives the bytes read.
  static Config load(const std::filesystem::path& file, std::vector<std::string>& messages,
                     std::string* text = nullptr);
};

// The set-up file of a program started in folder: its kor9.conf, or where
// it has none, the user's own, $XDG_CONFIG_HOME/korvane/kor9.conf (when that
// variable is empty or unset, home/.config/korvane/kor9.conf). Drive folders
// in either are relative to folder.
std::filesystem::path config_file(const std::filesystem::path& folder, const char* xdg_config_home,
                                  const char* home);
// The same for the process's own environment.
std::filesystem::path config_file(const std::filesystem::path& folder);
// The user's own set-up file alone; empty when neither variable gives a
// place.
std::filesystem::path user_config_file(const char* xdg_config_home, const char* home);

}  // namespace kor9
