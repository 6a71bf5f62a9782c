#pragma once
// The set-up file kor9.conf: drive folders, printer, serial ports, sound.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

// The sheet a printed page is placed on where pages are made (a PDF).
enum class Paper { letter, a4 };

// A sheet of labels, across then down, its measures in inches: a label's
// size, the first label's top left corner from the sheet's, and from one
// label's corner to the next one's across and down.
struct LabelSheet {
  std::string name;  // as the set-up file gives it: letter-30, or the sheet's numbers
  Paper paper = Paper::letter;
  int across = 1, down = 1;
  double width = 0, height = 0;
  double left = 0, top = 0;
  double pitch_across = 0, pitch_down = 0;
  bool operator==(const LabelSheet&) const = default;
};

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
  // printer.labels: the sheet the printed pages of pdf: and cups: go onto,
  // a page a label; none: each page on a sheet of its own.
  std::optional<LabelSheet> printer_labels;
  // printer.labels.offset = X,Y: inches the labels are moved right and
  // down, for a printer that feeds a sheet a little off.
  double labels_offset_right = 0, labels_offset_down = 0;
  // Whether the printer's file (file:, pdf:) may lie outside the folder the
  // program starts in or be reached through a link that leads out of it:
  // only where the user stands behind the setting, which
  // load_config_trusting decides.
  bool printer_may_leave_folder = false;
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

// A base folder of the XDG rules: value when it is an absolute path, else
// home/under_home, or empty when home is not given either. A relative value
// is passed over, as the rules ask: it would be taken anew from each folder
// a program starts in, so that a folder could name its own set-up.
std::filesystem::path xdg_base_folder(const char* value, const char* home, std::string_view under_home);

// The set-up file of a program started in folder: its kor9.conf, or where
// it has none, the user's own, $XDG_CONFIG_HOME/korvane/kor9.conf (when that
// variable is empty, unset or relative, home/.config/korvane/kor9.conf). Drive folders
// in either are relative to folder.
std::filesystem::path config_file(const std::filesystem::path& folder, const char* xdg_config_home,
                                  const char* home);
// The same for the process's own environment.
std::filesystem::path config_file(const std::filesystem::path& folder);
// The user's own set-up file alone; empty when neither variable gives a
// place.
std::filesystem::path user_config_file(const char* xdg_config_home, const char* home);

}  // namespace kor9
