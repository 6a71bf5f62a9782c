#include "platform/config_trust.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/file.h"
#include "platform/file_failures.h"
#include "platform/files/open_beneath.h"
#include "platform/files/open_retrying.h"
#include "platform/files/whole_file.h"
#include "platform/shown_text.h"
#include "platform/start/sha256.h"
#include "platform/start/trusted_list.h"

namespace kor9 {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view untrusted_printer = "file:LPT1.PRN";
// Far more than a list of one user's folders grows to.
constexpr std::size_t largest_list = 1 << 20;
// The question shows a few lines of a setting at most, and keeps a few
// blanks in a row as they are.
constexpr std::size_t widest_shown = 480;
constexpr std::size_t longest_blank_run = 3;

fs::path resolved_path(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

// Another user could put a command in it: group or world writable, or not
// the user's own.
bool others_may_write(const struct stat& st) {
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || st.st_uid != ::geteuid();
}

// What the printer opens from the folder: a printer file itself; for a PDF
// only its folder, for the file is given its name without following a
// link. Nothing for the kinds that open no path.
std::optional<fs::path> opened_path(std::string_view printer) {
  const std::optional<PrinterSetting> setting = printer_setting(printer);
  if (!setting) return std::nullopt;
  if (setting->kind == PrinterSetting::Kind::file) return fs::path(setting->rest);
  if (setting->kind == PrinterSetting::Kind::pdf) {
    const fs::path folder = fs::path(setting->rest).parent_path();
    return folder.empty() ? fs::path(".") : folder;
  }
  return std::nullopt;
}

// The entry for the folder a program starts in: its real path, ending in
// '/' as the list's entries for folders do.
std::string trusted_folder(const fs::path& folder) {
  std::string path = resolved_path(folder).string();
  if (!path.ends_with('/')) path += '/';
  return path;
}

struct TrustedList {
  std::vector<TrustedEntry> entries;
  bool refused = false;  // others may write it: neither read nor written
};

// The list's owner and mode are looked at on the file that is read, so that
// what is checked is what is believed.
TrustedList read_list(const fs::path& list) {
  TrustedList read;
  const int fd = open_retrying(list.c_str(), O_RDONLY);
  if (fd < 0) return read;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || others_may_write(st)) {
    ::close(fd);
    read.refused = true;
    return read;
  }
  ErrorSink* nobody = nullptr;
  FileFailures failures(nobody, nullptr);
  File in(fd, &failures, list, false);
  std::string text;
  if (in.read_all(text, largest_list) == dos::ok) read.entries = read_trusted_list(text);
  return read;
}

// Puts entry in the list, written whole in place of the old one; false when
// it cannot be.
bool record(const fs::path& list, const std::vector<TrustedEntry>& entries, const TrustedEntry& entry) {
  if (list.empty() || entry.path.find('\n') != std::string::npos) return false;
  std::error_code ec;
  fs::create_directories(list.parent_path(), ec);
  if (ec) return false;
  // A list others may write is not believed, so a new one is the user's
  // alone whatever the umask; a replacement takes the mode of the file it
  // replaces.
  if (const int made = open_retrying(list.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600); made >= 0)
    ::close(made);
  // Replaced whole, as the programs' own files are, never seen half written.
  ErrorSink* nobody = nullptr;
  FileFailures failures(nobody, trace_from_environment());
  return failures.report(
             replace_host_file(list, trusted_list_text(with_trusted(entries, entry)), failures)) == dos::ok;
}

// The folder's own kor9.conf, read as Config::load reads it; nothing when
// other users may write it. The owner and mode are looked at on the file
// that is read, so that no other file can take its place between the two.
std::optional<Config> load_folders_own(const fs::path& file, std::vector<std::string>& messages,
                                       std::string& text) {
  struct stat st {};
  const int fd = open_retrying(file.c_str(), O_RDONLY);
  if (fd < 0) {
    // Nothing is read from it: another user's file that cannot be opened
    // is told of as one, any other as Config::load tells it.
    if (::stat(file.c_str(), &st) == 0 && others_may_write(st)) return std::nullopt;
    return Config::load(file, messages, &text);
  }
  if (::fstat(fd, &st) == 0 && others_may_write(st)) {
    ::close(fd);
    return std::nullopt;
  }
  return Config::load_opened(fd, file, messages, &text);
}

// A setting of a folder's kor9.conf that reaches out, and what takes its
// place for a run when the file is not trusted.
struct Reaching {
  std::string key;
  std::string* value;
  std::string fallback;
  std::string instead;  // what the message says is used instead
};

std::vector<Reaching> settings_reaching_out(Config& config, const fs::path& folder) {
  std::vector<Reaching> found;
  if (printer_reaches_out(config.printer, folder))
    found.push_back({"printer", &config.printer, std::string(untrusted_printer),
                     "printing goes to " + std::string(untrusted_printer) + " in this folder"});
  // A port's default is what a folder without a kor9.conf would use.
  const Config defaults;
  const auto port = [&](const char* key, std::string& device, const std::string& fallback) {
    if (device != fallback && serial_port_reaches_out(device))
      found.push_back({key, &device, fallback, "the modem is dialled on " + fallback});
  };
  port("com1", config.com1, defaults.com1);
  port("com2", config.com2, defaults.com2);
  return found;
}

// Whether the folder's file is trusted for its settings that reach out:
// listed, or trusted now (and recorded where the list may be written).
bool trusted(const fs::path& folder, const fs::path& file, const fs::path& list, const TrustQuestion& ask,
             const std::string& text, const std::vector<Reaching>& reaching,
             std::vector<std::string>& messages) {
  const TrustedEntry entry{sha256_hex(text), trusted_folder(folder)};
  const TrustedList listed = read_list(list);
  if (listed.refused)
    messages.push_back("kor9.conf: the trusted list " + shown_text(list.string()) +
                       " is not used: other users may change it (it is group or world writable, or "
                       "another user's)");
  if (std::find(listed.entries.begin(), listed.entries.end(), entry) != listed.entries.end()) return true;
  std::vector<std::string> settings;
  for (const Reaching& setting : reaching) settings.push_back(setting.key + " = " + *setting.value);
  const std::optional<bool> answer = ask ? ask(file, settings) : std::nullopt;
  if (!answer.value_or(false)) return false;
  if (listed.refused || !record(list, listed.entries, entry))
    messages.push_back("kor9.conf: trusted for this run only: " + shown_text(list.string()) +
                       " cannot be written");
  return true;
}

// A printer file the runs will be refused: told before the screen starts.
void tell_printer_leading_out(const Config& config, const fs::path& folder,
                              std::vector<std::string>& messages) {
  if (config.printer_may_leave_folder) return;
  const std::optional<fs::path> opened = opened_path(config.printer);
  if (!opened || !leads_out_of(folder, *opened)) return;
  messages.push_back("printer = " + shown_text(config.printer) + ": " + shown_text(opened->string()) +
                     " leads out of this folder, so printing to it is refused; a printer file outside the "
                     "folder is named in your own kor9.conf or in a kor9.conf you trust");
}

}  // namespace

bool printer_reaches_out(std::string_view printer, const fs::path& folder) {
  using Kind = PrinterSetting::Kind;
  if (const auto setting = printer_setting(printer);
      setting && (setting->kind == Kind::pipe || setting->kind == Kind::device))
    return true;
  const std::optional<fs::path> opened = opened_path(printer);
  return opened && leads_out_of(folder, *opened);
}

bool serial_port_reaches_out(std::string_view device) {
  const fs::path path = fs::path(device).lexically_normal();
  if (!path.is_absolute() || std::distance(path.begin(), path.end()) < 3 || *std::next(path.begin()) != "dev")
    return true;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return true;
  // The kernel's class of the device: its terminals, serial lines among
  // them, are the class tty.
  const fs::path subsystem = fs::path("/sys/dev/char") /
                             (std::to_string(major(st.st_rdev)) + ":" + std::to_string(minor(st.st_rdev))) /
                             "subsystem";
  std::error_code error;
  return fs::read_symlink(subsystem, error).filename() != "tty";
}

fs::path trusted_list_file(const char* xdg_state_home, const char* home) {
  const fs::path state = xdg_base_folder(xdg_state_home, home, ".local/state");
  return state.empty() ? state : state / "korvane" / "trusted";
}

fs::path trusted_list_file() { return trusted_list_file(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

std::string shown_in_question(std::string_view setting) {
  // Each piece as shown, and how many bytes of the setting it stands for.
  std::vector<std::pair<std::string, std::size_t>> pieces;
  std::size_t length = 0;
  for (std::size_t at = 0; at < setting.size();) {
    const std::size_t blanks = std::min(setting.find_first_not_of(' ', at), setting.size()) - at;
    const std::size_t taken = std::max<std::size_t>(blanks, 1);
    const std::string_view part = setting.substr(at, taken);
    pieces.emplace_back(blanks > longest_blank_run ? "<" + std::to_string(blanks) + " blanks>"
                                                   : shown_text(part, Shown::ascii),
                        taken);
    length += pieces.back().first.size();
    at += taken;
  }
  std::string front;
  for (const auto& piece : pieces) front += piece.first;
  if (length <= widest_shown) return front;
  // The beginning and the end, each in half the room.
  front.clear();
  std::size_t first = 0;
  while (front.size() + pieces[first].first.size() <= widest_shown / 2) front += pieces[first++].first;
  std::string back;
  std::size_t last = pieces.size();
  while (back.size() + pieces[last - 1].first.size() <= widest_shown / 2)
    back.insert(0, pieces[--last].first);
  std::size_t left_out = 0;
  for (std::size_t i = first; i < last; ++i) left_out += pieces[i].second;
  return front + " <" + std::to_string(left_out) + " characters not shown> " + back;
}

TrustQuestion trust_question_on_terminal() {
  return [](const fs::path& file, const std::vector<std::string>& settings) -> std::optional<bool> {
    if (::isatty(STDIN_FILENO) == 0) return std::nullopt;
    std::fprintf(stderr, "%s has settings that run a command or reach outside its folder:\n",
                 shown_text(file.string(), Shown::ascii).c_str());
    for (const std::string& setting : settings)
      std::fprintf(stderr, "  %s\n", shown_in_question(setting).c_str());
    std::fprintf(stderr, "Trust this kor9.conf? y/n ");
    std::fflush(stderr);
    std::string answer;
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) answer += static_cast<char>(c);
    const std::size_t first = answer.find_first_not_of(' ');
    return first != std::string::npos && (answer[first] == 'y' || answer[first] == 'Y');
  };
}

Config load_config_trusting(const fs::path& folder, const fs::path& file, const fs::path& list,
                            const TrustQuestion& ask, std::vector<std::string>& messages) {
  const bool folders_own = file.parent_path() == folder;
  std::string text;
  std::optional<Config> read =
      folders_own ? load_folders_own(file, messages, text) : Config::load(file, messages, &text);
  if (!read) {
    messages.push_back(
        "kor9.conf: other users may change it (it is group or world writable, or another user's), so it is "
        "not used; defaults used");
    const Config defaults;
    tell_printer_leading_out(defaults, folder, messages);
    return defaults;
  }
  Config config = std::move(*read);
  if (!folders_own) {
    // The user's own file: a printer it names may lead anywhere; the
    // default one, also when written out, is LPT1.PRN in the start folder.
    config.printer_may_leave_folder = config.printer != Config{}.printer;
  } else if (const std::vector<Reaching> reaching = settings_reaching_out(config, folder);
             !reaching.empty()) {
    if (trusted(folder, file, list, ask, text, reaching, messages)) {
      // Only a printer that was asked about may lead out.
      config.printer_may_leave_folder = reaching.front().key == "printer";
    } else {
      for (const Reaching& setting : reaching) {
        messages.push_back("kor9.conf: " + setting.key + " = " + shown_text(*setting.value) +
                           " is used only once you trust this kor9.conf; " + setting.instead +
                           " for this run");
        *setting.value = setting.fallback;
      }
    }
  }
  tell_printer_leading_out(config, folder, messages);
  return config;
}

}  // namespace kor9
