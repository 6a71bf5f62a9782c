#pragma once
// The first start on a user's machine: a program started where no kor9.conf
// applies and no drive folders are makes the user's own set-up, says so, and
// offers the samples, so that a newcomer's first file list finds a drive.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kor9 {

class FaultPlan;

// Where the user's own set-up goes: the set-up file and the folder that holds
// the drives' folders A, B and C.
struct UserSetUp {
  std::filesystem::path config_file;  // $XDG_CONFIG_HOME/korvane/kor9.conf
  std::filesystem::path data_folder;  // $XDG_DATA_HOME/korvane
};

// The places from the environment's values ($XDG_DATA_HOME empty, unset or
// relative is home/.local/share); nothing when no place is given.
std::optional<UserSetUp> user_set_up(const char* xdg_config_home, const char* xdg_data_home,
                                     const char* home);

// Whether a program started in folder makes the set-up: the set-up file that
// applies there (config_file's answer) is not there, and the folder has no
// drive folder A or B of its own.
bool first_start_due(const std::filesystem::path& folder, const std::filesystem::path& applying_config);

// What the first start knows of the user's printing: the print service's
// default queue (empty: none) and the folders a PDF may go into, the first
// that is there first (the documents folder, then the home folder).
struct PrintingPlaces {
  std::string default_queue;
  std::vector<std::filesystem::path> pdf_folders;
};

// The printer the first start sets: the default print queue ("cups:") where
// the print service has one, else PDF files in the first of pdf_folders
// that is a folder and can be written in kor9.conf, else on drive C
// (c_folder). told is what the user is told of it, a line.
struct FirstPrinter {
  std::string setting;
  std::string told;
};
FirstPrinter first_printer(const PrintingPlaces& printing, const std::filesystem::path& c_folder);

// The user's documents folder as the XDG user directories name it:
// XDG_DOCUMENTS_DIR from the environment, else its line in user_dirs (the
// text of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents" or a quoted
// absolute path); empty when neither names an absolute folder.
std::filesystem::path documents_folder(const char* xdg_documents_dir, std::string_view user_dirs,
                                       const std::filesystem::path& home);
// The file that names them, user-dirs.dirs, beside the folder of the user's
// own kor9.conf's folder; empty when there is no such place.
std::filesystem::path user_dirs_file(const char* xdg_config_home, const char* home);

// The commented kor9.conf of the user's own set-up, printing to printer.
std::string user_config_text(const std::filesystem::path& data_folder, const std::string& printer);

// Makes the drive folders and the set-up file (never over one that is there)
// and tells the user on out, with where printing goes; when samples (the
// installed sample folder) holds a folder A, asks whether its files are to
// be copied onto drive A, where no file of the user's is replaced. Keys are
// read from in one at a time, as typed: the question takes its key alone.
// Whatever happened, the last lines stay until Enter. Returns false, having
// said why, when the set-up could not be made. faults (tests) fails planned
// file operations.
bool make_user_set_up(const UserSetUp& places, const std::filesystem::path& samples,
                      const PrintingPlaces& printing, std::istream& in, std::ostream& out,
                      FaultPlan* faults = nullptr);

}  // namespace kor9
