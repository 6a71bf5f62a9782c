#pragma once
// The first start on a user's machine: a program started where no kor9.conf
// applies and no drive folders are makes the user's own set-up, says so, and
// offers the samples, so that a newcomer's first file list finds a drive.
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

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

// The commented kor9.conf of the user's own set-up.
std::string user_config_text(const std::filesystem::path& data_folder);

// Makes the drive folders and the set-up file (never over one that is there)
// and tells the user on out; when samples (the installed sample folder) holds
// a folder A, asks on in whether its files are to be copied onto drive A,
// where no file of the user's is replaced. Returns false, having said why,
// when the set-up could not be made. faults (tests) fails planned file
// operations.
bool make_user_set_up(const UserSetUp& places, const std::filesystem::path& samples, std::istream& in,
                      std::ostream& out, FaultPlan* faults = nullptr);

}  // namespace kor9
