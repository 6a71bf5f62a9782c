#include "platform/config_trust.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/core/sha256.h"
#include "platform/core/trusted_list.h"
#include "platform/disk.h"

namespace kor9 {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view untrusted_printer = "file:LPT1.PRN";
// Far more than a list of one user's folders grows to.
constexpr std::size_t largest_list = 1 << 20;

fs::path resolved_path(const fs::path& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(path, ec);
  fs::path resolved = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : resolved;
}

// Another user could put a command in it: group or world writable, or not
// the user's own.
bool others_may_write(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || st.st_uid != ::geteuid();
}

std::vector<TrustedEntry> read_list(const fs::path& list) {
  std::ifstream in(list, std::ios::binary);
  std::string text;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (text.size() > largest_list) text.resize(largest_list);
  return read_trusted_list(text);
}

// Puts entry in the list, written whole in place of the old one; false when
// it cannot be.
bool record(const fs::path& list, const TrustedEntry& entry) {
  if (list.empty() || entry.path.find('\n') != std::string::npos) return false;
  std::error_code ec;
  fs::create_directories(list.parent_path(), ec);
  if (ec) return false;
  // The list's folder as a disk's own folder: the list is replaced as the
  // programs' own files are, never seen half written.
  const Config no_drives;
  ErrorSink* nobody = nullptr;
  Disk folder(list.parent_path(), no_drives, nobody);
  return folder.replace_own(list.filename().string(),
                            trusted_list_text(with_trusted(read_list(list), entry))) == dos::ok;
}

// A setting or path as it may go to the terminal: control codes and bytes
// past ASCII (which could be control codes there) are shown as '?'.
std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += byte >= 0x20 && byte < 0x7f ? c : '?';
  }
  return out;
}

}  // namespace

bool printer_reaches_out(std::string_view printer, const fs::path& folder) {
  if (printer.starts_with("pipe:") || printer.starts_with("device:")) return true;
  // A file of the folder's, or one anywhere.
  const std::size_t colon = printer.find(':');
  const std::string_view kind = printer.substr(0, colon == std::string_view::npos ? 0 : colon + 1);
  if (kind != "file:" && kind != "pdf:") return false;
  const fs::path target(printer.substr(kind.size()));
  const fs::path where = resolved_path(target.is_absolute() ? target : folder / target);
  const fs::path inside = where.lexically_relative(resolved_path(folder));
  return inside.empty() || *inside.begin() == "..";
}

fs::path trusted_list_file(const char* xdg_state_home, const char* home) {
  fs::path state;
  if (xdg_state_home != nullptr && *xdg_state_home != '\0')
    state = xdg_state_home;
  else if (home != nullptr && *home != '\0')
    state = fs::path(home) / ".local" / "state";
  else
    return {};
  return state / "korvane" / "trusted";
}

fs::path trusted_list_file() { return trusted_list_file(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

TrustQuestion trust_question_on_terminal() {
  return [](const fs::path& file, std::string_view printer) -> std::optional<bool> {
    if (::isatty(STDIN_FILENO) == 0) return std::nullopt;
    std::fprintf(stderr,
                 "%s names a printer that runs a command or writes outside its folder:\n"
                 "  printer = %s\n"
                 "Trust this kor9.conf? y/n ",
                 shown(file.string()).c_str(), shown(printer).c_str());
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
  if (folders_own && others_may_write(file)) {
    messages.push_back(
        "kor9.conf: other users may change it (it is group or world writable, or another user's), so it is "
        "not used; defaults used");
    return Config{};
  }
  std::string text;
  Config config = Config::load(file, messages, &text);
  if (!folders_own || !printer_reaches_out(config.printer, folder)) return config;

  const TrustedEntry entry{sha256_hex(text), resolved_path(file).string()};
  for (const TrustedEntry& trusted : read_list(list)) {
    if (trusted == entry) return config;
  }
  const std::optional<bool> answer = ask ? ask(file, config.printer) : std::nullopt;
  if (answer.value_or(false)) {
    if (!record(list, entry))
      messages.push_back("kor9.conf: trusted for this run only: " + shown(list.string()) +
                         " cannot be written");
    return config;
  }
  messages.push_back("kor9.conf: printer = " + shown(config.printer) +
                     " is used only once you trust this kor9.conf; printing goes to " +
                     std::string(untrusted_printer) + " in this folder for this run");
  config.printer = std::string(untrusted_printer);
  return config;
}

}  // namespace kor9
