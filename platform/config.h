#pragma once
// The set-up file kor9.conf: drive folders, printer and its pages, serial
// ports, sound.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/page_settings.h"

namespace kor9 {

// A `printer` setting read: its kind, and what follows the kind's word
// and colon (the file, the device, the command, the PDF file, or the print
// queue, empty for the default one).
struct PrinterSetting {
  enum class Kind { file, device, pipe, pdf, cups };
  Kind kind = Kind::file;
  std::string_view rest;
};

// The setting, when it is one of the kinds make_printer knows (see
// platform/printer.h): file:, device:, pipe: or pdf: with a non-empty rest,
// or cups: with or without a queue. The set-up file's reader lets only
// these through.
std::optional<PrinterSetting> printer_setting(std::string_view setting);

struct Config {
  // Folder of each drive A..J, relative to the current folder or absolute;
  // empty when the drive is not given.
  std::array<std::string, 10> drive_folder{"A", "B", "."};
  char current = 'C';
  int diskettes = 2;
  std::string printer = "file:LPT1.PRN";
  // The pages of pdf: and cups: (printer.page, printer.margin,
  // printer.autolf, printer.labels, printer.labels.offset).
  PageSettings page;
  // Whether the file has a printer.page line: without one, the programs
  // take the system's paper (platform/system_paper.h).
  bool printer_page_given = false;
  bool printer_raw = false;  // printer.raw: a print queue gets the bytes, not pages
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
  // The same for file once opened as fd, which it takes and closes: for a
  // reader that has looked at the file it opened before it believes it.
  static Config load_opened(int fd, const std::filesystem::path& file, std::vector<std::string>& messages,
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
