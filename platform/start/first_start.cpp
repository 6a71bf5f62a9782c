/*
 * Makes a user's own set-up when a program starts where none applies: the drive folders, the
 * configuration file and, if wanted, copies of the sample files. first_start_due decides whether
 * that is needed. user_set_up works out the places from the environment's values, and
 * make_user_set_up creates them, asking and telling over the two streams it is given. The folders
 * come before the configuration file that names them, and an existing file is left as it is.
 * Documents folders found through user_dirs_file and documents_folder suit the candidates
 * first_printer weighs for PDF output.
 */
#include "platform/first_start.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <iterator>
#include <ostream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/config.h"
#include "platform/dos_error.h"
#include "platform/files/new_file.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

namespace fs = std::filesystem;

// make_user_set_up creates one folder for each letter, and user_config_text writes out the same
// three by hand: change both together.
constexpr std::string_view drive_letters = "ABC";

// A path that is missing or cannot be looked at counts as no folder; the error code keeps the test
// from throwing.
bool is_folder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// A line of kor9.conf is trimmed and cut at '#': a folder whose name would
// not survive that cannot be written into it.
bool fits_a_line(const std::string& folder) {
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there, less
  // than a blank, and every accented name would be turned down.
  return !folder.empty() && folder.front() != ' ' && folder.back() != ' ' &&
         std::none_of(folder.begin(), folder.end(),
                      [](char c) { return c == '#' || static_cast<unsigned char>(c) < ' '; });
}

// y or n, the key alone; any other key asks again, and the end of the
// input is a no. The terminal does not echo: the answer is shown.
bool answer_yes(std::istream& in, std::ostream& out) {
  for (char c = 0; in.get(c);) {
    if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
      out << c << "\n";
      return c == 'y' || c == 'Y';
    }
    out << "\nPlease answer y or n: " << std::flush;
  }
  out << "\n";
  return false;
}

// What was said stays on the screen until Enter: the first screen clears it.
void wait_for_enter(std::istream& in, std::ostream& out, std::string_view prompt) {
  out << prompt << std::flush;
  // Either line end is taken, since a terminal may hand over Enter as a carriage return. The end
  // of the input ends the wait too, so a start without a keyboard does not hang.
  for (char c = 0; in.get(c) && c != '\n' && c != '\r';) {
  }
  out << "\n";
}

// A value of user-dirs.dirs: "$HOME/path" or "/path", shell-quoted
// (a backslash keeps the next character); empty for anything else.
fs::path user_dirs_value(std::string_view value, const fs::path& home) {
  // The length is tested first because a lone quote is both front and back, and size() - 2 would
  // then wrap around.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return {};
  value = value.substr(1, value.size() - 2);
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash with nothing after it stays as it is.
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    text += value[i];
  }
  constexpr std::string_view home_variable = "$HOME";
  // The variable must be the whole text or end at a slash: "$HOMEWORK/x" is not expanded and, not
  // being absolute, gives an empty path.
  if (text.starts_with(home_variable) &&
      (text.size() == home_variable.size() || text[home_variable.size()] == '/')) {
    if (home.empty()) return {};
    // Joined as strings on purpose: the rest, such as "/Documents", is an absolute path, and the
    // path operator / would drop home and keep only that.
    return fs::path(home.string() + text.substr(home_variable.size()));
  }
  return !text.empty() && text.front() == '/' ? fs::path(text) : fs::path();
}

// The regular files directly in folder, sorted because a directory is walked in no set order. A
// folder that cannot be opened gives an empty list.
std::vector<fs::path> files_in(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    // An entry whose kind cannot be read is skipped. increment sets error anew, so only a failure
    // of the walk itself ends the loop, keeping what was found so far.
    if (entry->is_regular_file(error)) files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Copies the sample files onto drive, each as a new file: a file of that
// name on the drive is the user's and stays.
void copy_samples(const std::vector<fs::path>& samples, const fs::path& drive, std::ostream& out,
                  FaultPlan* faults) {
  int copied = 0;
  for (const fs::path& sample : samples) {
    const std::string name = sample.filename().string();
    // The name as the terminal may show it.
    const std::string shown = shown_text(name);
    std::ifstream in(sample, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::path written;
    if (!in.good() && !in.eof()) {
      out << shown << " could not be read.\n";
    } else if (write_new_file(drive / name, bytes, written, faults, WhenTaken::leave) != dos::ok) {
      out << shown << " could not be copied.\n";
    } else if (written.empty()) {
      // An ok status with no path written means the name was taken and WhenTaken::leave left that
      // file alone. It does not count as copied.
      out << shown << " is on drive A already and was kept.\n";
    } else {
      ++copied;
    }
  }
  out << copied << (copied == 1 ? " sample file" : " sample files") << " copied onto drive A.\n";
}

}  // namespace

// nullopt when either base folder cannot be worked out, so no set-up is made by halves.
std::optional<UserSetUp> user_set_up(const char* xdg_config_home, const char* xdg_data_home,
                                     const char* home) {
  const fs::path config = user_config_file(xdg_config_home, home);
  const fs::path data = xdg_base_folder(xdg_data_home, home, ".local/share");
  if (config.empty() || data.empty()) return std::nullopt;
  return UserSetUp{config, data / "korvane"};
}

bool first_start_due(const fs::path& folder, const fs::path& applying_config) {
  std::error_code error;
  // A file that cannot even be looked at applies all the same: its reading
  // reports it.
  if (fs::exists(applying_config, error) || error) return false;
  // One of the two folders is enough to hold the first start back; a folder C alone is not.
  return !is_folder(folder / "A") && !is_folder(folder / "B");
}

// A default queue wins, then the first PDF folder that exists and can be written in a line of
// kor9.conf, then c_folder. c_folder is not tested here: make_user_set_up has already checked the
// data folder it lies in. The setting holds the path as it is, while the message holds it as a
// terminal may show it.
FirstPrinter first_printer(const PrintingPlaces& printing, const fs::path& c_folder) {
  if (!printing.default_queue.empty()) {
    return {"cups:", "Printing goes to " + shown_text(printing.default_queue) + ", the default print queue."};
  }
  fs::path folder = c_folder;
  for (const fs::path& candidate : printing.pdf_folders) {
    if (!candidate.empty() && is_folder(candidate) && fits_a_line(candidate.string())) {
      folder = candidate;
      break;
    }
  }
  return {"pdf:" + (folder / "korvane.pdf").string(), "Printing goes into PDF files in " +
                                                          shown_text(folder.string()) +
                                                          " (korvane.pdf, korvane-2.pdf, ...)."};
}

// The environment's value wins, but only as an absolute path. An empty answer means no folder is
// known, and first_printer passes over an empty candidate.
fs::path documents_folder(const char* xdg_documents_dir, std::string_view user_dirs, const fs::path& home) {
  if (xdg_documents_dir != nullptr && *xdg_documents_dir == '/') return xdg_documents_dir;
  // The last line naming the folder counts, as when the shell reads the file.
  fs::path found;
  while (!user_dirs.empty()) {
    const std::size_t end = user_dirs.find('\n');
    std::string_view line = user_dirs.substr(0, end);
    // A last line without a line end must be taken whole: npos + 1 wraps to 0, nothing would be
    // removed and the loop would never end.
    user_dirs.remove_prefix(end == std::string_view::npos ? user_dirs.size() : end + 1);
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=";
    if (line.starts_with(key)) found = user_dirs_value(line.substr(key.size()), home);
  }
  return found;
}

fs::path user_dirs_file(const char* xdg_config_home, const char* home) {
  const fs::path config = user_config_file(xdg_config_home, home);
  // The two steps up rest on user_config_file answering a file one folder below the configuration
  // base.
  return config.empty() ? fs::path() : config.parent_path().parent_path() / "user-dirs.dirs";
}

// Both arguments go in unescaped, so they must have passed fits_a_line or be fixed text; a '#' in
// a folder's name would cut its line short.
std::string user_config_text(const fs::path& data_folder, const std::string& printer) {
  const std::string data = data_folder.string();
  return "# kor9.conf: your own set-up of the Korvane programs, made at their first\n"
         "# start. Every program started in a folder without a kor9.conf or drive\n"
         "# folders A and B of its own reads it. See man 5 kor9.conf.\n"
         "\n"
         "# The folder of each drive: A and B are the two diskette drives, C holds\n"
         "# the programs' own files.\n"
         "drive.A = " +
         data + "/A\ndrive.B = " + data + "/B\ndrive.C = " + data +
         "/C\n"
         "# The drive the programs start on.\n"
         "current = C\n"
         "# How many of the drives are diskette drives.\n"
         "diskettes = 2\n"
         "# Where printing goes: file:PATH (each run added to the end), pipe:COMMAND,\n"
         "# device:PATH, pdf:NAME or cups:QUEUE (cups: alone is the default queue).\n"
         "printer = " +
         printer +
         "\n"
         "# The paper of pdf: and cups: pages, letter or a4; without this line, the\n"
         "# system's (PAPERSIZE, else /etc/papersize, else letter).\n"
         "# printer.page = a4\n"
         "# yes: pages get a line feed after each carriage return.\n"
         "printer.autolf = no\n"
         "# yes: a cups: queue gets the printer's bytes unchanged instead of pages.\n"
         "printer.raw = no\n"
         "# The serial ports the modem is dialled on.\n"
         "com1 = /dev/ttyS0\n"
         "com2 = /dev/ttyS1\n"
         "# bell or off.\n"
         "sound = bell\n";
}

// True when the set-up stands, also when another start wrote the file first; false after a failure
// has been told. Folders made before a failure stay, and a later try goes on with them, since
// create_directories accepts those that exist.
bool make_user_set_up(const UserSetUp& places, const fs::path& samples, const PrintingPlaces& printing,
                      std::istream& in, std::ostream& out, FaultPlan* faults) {
  out << "Welcome to Korvane. Nothing is set up here yet: no kor9.conf applies in\n"
         "this folder and it has no drive folders A and B.\n\n";
  const auto give_up = [&](const fs::path& path, const std::string& reason) {
    out << "Your own set-up could not be made: " << shown_text(path.string()) << ": " << reason << ".\n";
    wait_for_enter(in, out, "Press Enter to go on with the defaults.");
    return false;
  };
  // Checked before anything is created, so a name that cannot be used leaves nothing behind.
  if (!fits_a_line(places.data_folder.string()))
    return give_up(places.data_folder, "the name cannot be written in kor9.conf");
  for (const char letter : drive_letters) {
    const fs::path drive = places.data_folder / std::string(1, letter);
    std::error_code error;
    fs::create_directories(drive, error);
    if (error) return give_up(drive, error.message());
  }
  std::error_code error;
  fs::create_directories(places.config_file.parent_path(), error);
  if (error) return give_up(places.config_file.parent_path(), error.message());
  const FirstPrinter printer = first_printer(printing, places.data_folder / "C");
  fs::path written;
  // A file that appeared meanwhile (another first start) is the set-up too.
  if (write_new_file(places.config_file, user_config_text(places.data_folder, printer.setting), written,
                     faults, WhenTaken::leave) != dos::ok)
    return give_up(places.config_file, "it could not be written");

  const std::string config = shown_text(places.config_file.string());
  const std::string data = shown_text(places.data_folder.string());
  // The paths in one column, their meaning beside them.
  const std::size_t width = std::max(config.size(), data.size() + 2) + 2;
  // width is two more than the longest path, so the unsigned subtraction cannot wrap. With a
  // config path of 30 bytes and a data path of 25, it is max(30, 27) + 2 = 32: two blanks follow
  // the first and five follow each drive.
  const auto made = [&](const std::string& path, const char* what) {
    out << "  " << path << std::string(width - path.size(), ' ') << what << "\n";
  };
  out << "Your own set-up has been made:\n\n";
  made(config, "the set-up file (man 5 kor9.conf)");
  made(data + "/A", "drive A");
  made(data + "/B", "drive B");
  made(data + "/C", "drive C, the programs' own files");
  out << "\nEvery Korvane program started in a folder without a kor9.conf or drive\n"
         "folders of its own uses it from now on.\n";
  // Said only when this start wrote the file: one made meanwhile may print elsewhere.
  if (!written.empty()) out << printer.told << "\n";
  out << "\n";
  const std::vector<fs::path> sample_files = files_in(samples / "A");
  if (!sample_files.empty()) {
    out << "The sample files are in\n  " << shown_text((samples / "A").string())
        << "\nCopy them onto drive A? y/n " << std::flush;
    // A no, the end of the input or a failed copy does not undo the set-up: the answer is still
    // true.
    if (answer_yes(in, out)) copy_samples(sample_files, places.data_folder / "A", out, faults);
  }
  wait_for_enter(in, out, "Press Enter to start.");
  return true;
}

}  // namespace kor9
