/*
 * Chooses which kor9.conf applies and turns its text into a Config. config_file picks the folder's
 * file or the user's; load opens a file and hands the descriptor to load_opened, which reads it up
 * to a limit and passes the text to parse. There, each line's key goes through apply to a setter,
 * which changes the Config in place and returns an Outcome from which parse words its message. A
 * bad line therefore costs only its own setting. A file that cannot be read gives the default
 * Config.
 */
#include "platform/config.h"

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <tuple>

#include "platform/dos_error.h"
#include "platform/file.h"
#include "platform/file_failures.h"
#include "platform/printing/label_sheet_setting.h"
#include "platform/shown_text.h"

namespace kor9 {

namespace {

constexpr std::size_t max_file_bytes = 1 << 20;
// A damaged file could hold thousands of bad lines; a screenful is enough.
constexpr std::size_t max_messages = 20;
constexpr std::size_t max_quoted = 24;

std::string_view trim(std::string_view s) {
  // The carriage return is here for files with CR LF line ends, since parse splits at the line
  // feed alone.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, which a plain char past ASCII may have, hence the
  // cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keys and values go into messages on stderr: keep them short, their
// control bytes escaped.
std::string quoted(std::string_view s) {
  // The cut is made on the raw bytes, before escaping, so it never splits an escape; the result
  // can be longer than max_quoted.
  return shown_text(s.substr(0, max_quoted)) + (s.size() > max_quoted ? "..." : "");
}

// Bytes from 128 up pass, so a folder name in UTF-8 is accepted. An empty text passes too; callers
// that need a value test for it themselves.
bool printable(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= ' ' && c != 127; });
}

// The whole value read as a number, or nothing when any of it is not.
template <typename Number>
std::optional<Number> number_of(std::string_view value) {
  Number n{};
  // from_chars ignores the locale and skips no leading blanks or plus sign. "4x" stops before the
  // x, so end falls short of the value's end and nothing is returned.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc{} || end != value.data() + value.size()) return std::nullopt;
  return n;
}

// A margin as the set-up file writes it: 0.25, 1, 0.5.
std::string inches_text(double inches) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, inches);
  return ec == std::errc{} ? std::string(text, end) : std::string();
}

// Gives 0 for A or a up to 9 for J or j, and -1 for any other letter or a text that is not exactly
// one character.
int drive_index(std::string_view letter) {
  if (letter.size() != 1) return -1;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
  return (c >= 'A' && c <= 'J') ? c - 'A' : -1;
}

// Sets one key. A value that is not acceptable leaves the setting as it was
// and says what the key takes and what it keeps.
struct Outcome {
  // The default is set, so a setter's plain "return {}" means success.
  enum Kind { set, unknown_key, bad_value } kind = set;
  // A view, not a copy: the setters pass string literals, which outlive the Outcome. The kept text
  // is often built on the spot and so is owned.
  std::string_view allowed;
  std::string kept;
};

Outcome bad(std::string_view allowed, std::string kept) {
  return {Outcome::bad_value, allowed, std::move(kept)};
}

Outcome unknown() { return {Outcome::unknown_key, {}, {}}; }

Outcome set_drive_folder(Config& config, std::string_view letter, std::string_view value) {
  const int index = drive_index(letter);
  // drive.k is reported as an unknown key rather than a bad value, because the letter is part of
  // the key.
  if (index < 0) return unknown();
  std::string& folder = config.drive_folder[static_cast<std::size_t>(index)];
  if (!printable(value)) return bad("a folder", folder.empty() ? "no folder" : folder);
  // An empty value is accepted and takes the drive's folder away; logical_drives and parse treat
  // an empty folder as no drive.
  folder = std::string(value);
  return {};
}

Outcome set_current(Config& config, std::string_view value) {
  const int index = drive_index(value);
  if (index < 0) return bad("a drive letter A to J", std::string(1, config.current));
  // Stored as a capital from A to J, which parse relies on when it uses the letter as an index
  // into drive_folder.
  config.current = static_cast<char>('A' + index);
  return {};
}

Outcome set_diskettes(Config& config, std::string_view value) {
  const std::optional<int> n = number_of<int>(value);
  if (!n || *n < 1 || *n > 4) return bad("1, 2, 3 or 4", std::to_string(config.diskettes));
  config.diskettes = *n;
  return {};
}

Outcome set_printer(Config& config, std::string_view value) {
  if (!printable(value) || !printer_setting(value))
    return bad("file:NAME, pipe:COMMAND, device:PATH, pdf:NAME or cups:QUEUE", config.printer);
  config.printer = std::string(value);
  return {};
}

// Shared by both serial ports. Unlike a drive's folder, a port cannot be emptied: an empty value
// keeps the device it had.
Outcome set_port(std::string& port, std::string_view value) {
  if (value.empty() || !printable(value)) return bad("a device path", port);
  port = std::string(value);
  return {};
}

Outcome set_com1(Config& config, std::string_view value) { return set_port(config.com1, value); }
Outcome set_com2(Config& config, std::string_view value) { return set_port(config.com2, value); }

Outcome set_paper(Config& config, std::string_view value) {
  config.printer_page_given = true;
  const std::string v = lower(value);
  if (v != "letter" && v != "a4")
    return bad("letter or a4", config.page.paper == Paper::a4 ? "a4" : "letter");
  config.page.paper = v == "a4" ? Paper::a4 : Paper::letter;
  return {};
}

Outcome set_margin(Config& config, std::string_view value) {
  // Wider margins would leave less than half the form's size on a sheet.
  const std::optional<double> inches = number_of<double>(value);
  // Written as a negated range so that "nan", which from_chars accepts, fails too: every
  // comparison with it is false.
  if (!inches || !(*inches >= 0 && *inches <= 2))
    return bad("inches from 0 to 2", inches_text(config.page.margin));
  config.page.margin = *inches;
  return {};
}

Outcome set_labels(Config& config, std::string_view value) {
  const std::string v = lower(value);
  // An empty sheet has two meanings here: "none" was asked for, or label_sheet did not accept the
  // text. The test against v below tells them apart.
  std::optional<LabelSheet> sheet = v == "none" ? std::nullopt : label_sheet(v);
  if (!sheet && v != "none")
    return bad(
        "letter-30, a4-21, none or PAPER ACROSSxDOWN WIDTHxHEIGHT LEFTxTOP [PITCHxPITCH] in inches "
        "or mm, the labels on the paper",
        config.page.labels ? config.page.labels->name : "none");
  // The sheet was looked up in lower case, but its name is the value as the user wrote it, which a
  // later bad value's message shows as kept.
  if (sheet) sheet->name = std::string(value);
  config.page.labels = std::move(sheet);
  return {};
}

Outcome set_labels_offset(Config& config, std::string_view value) {
  PageSettings& page = config.page;
  const auto offset = label_offset(lower(value));
  if (!offset)
    return bad("X,Y in inches or mm, each at most an inch",
               inches_text(page.labels_offset_right) + "," + inches_text(page.labels_offset_down));
  // Both parts come from one accepted value and change together; a bad value has returned before
  // either is touched.
  std::tie(page.labels_offset_right, page.labels_offset_down) = *offset;
  return {};
}

Outcome set_yes_no(bool& flag, std::string_view value) {
  const std::string v = lower(value);
  if (v != "yes" && v != "no") return bad("yes or no", flag ? "yes" : "no");
  flag = v == "yes";
  return {};
}

Outcome set_auto_line_feed(Config& config, std::string_view value) {
  return set_yes_no(config.page.auto_line_feed, value);
}
Outcome set_raw(Config& config, std::string_view value) { return set_yes_no(config.printer_raw, value); }

Outcome set_sound(Config& config, std::string_view value) {
  const std::string v = lower(value);
  if (v != "bell" && v != "off") return bad("bell or off", config.sound ? "bell" : "off");
  config.sound = v == "bell";
  return {};
}

struct Key {
  std::string_view name;
  Outcome (*set)(Config& config, std::string_view value);
};

// Names must be in lower case, as apply compares them exactly with a lowered key. A new setting
// needs its setter and a row here; drive letters are handled apart in apply.
constexpr Key keys[] = {
    {"current", set_current},
    {"diskettes", set_diskettes},
    {"printer", set_printer},
    {"com1", set_com1},
    {"com2", set_com2},
    {"printer.page", set_paper},
    {"printer.margin", set_margin},
    {"printer.labels", set_labels},
    {"printer.labels.offset", set_labels_offset},
    {"printer.autolf", set_auto_line_feed},
    {"printer.raw", set_raw},
    {"sound", set_sound},
};

// key is in lower case.
Outcome apply(Config& config, std::string_view key, std::string_view value) {
  // Seven characters are "drive." and one letter, as in "drive.c". A longer key such as "drive.cd"
  // falls through to the table and ends as unknown.
  if (key.size() == 7 && key.starts_with("drive.")) return set_drive_folder(config, key.substr(6), value);
  for (const Key& known : keys) {
    if (known.name == key) return known.set(config, value);
  }
  return unknown();
}

}  // namespace

// The highest drive with a folder counts, gaps included: folders for A and C alone give 3. The
// index runs one ahead because it is unsigned and could not go below zero to end the loop.
int Config::logical_drives() const {
  for (std::size_t i = drive_folder.size(); i > 0; --i) {
    if (!drive_folder[i - 1].empty()) return static_cast<int>(i);
  }
  return 0;
}

// Later lines win, since each setter overwrites what an earlier one set. Messages are added to
// those already in the list.
Config Config::parse(std::string_view text, std::vector<std::string>& messages) {
  Config config;
  std::size_t reported = 0;
  const auto report = [&](std::string message) {
    // Counts only this call's messages, not those the caller's list already held. After
    // max_messages one closing line is added, and the counter moving past the limit keeps that
    // line from being repeated.
    if (reported < max_messages) {
      messages.push_back(std::move(message));
    } else if (reported == max_messages) {
      messages.push_back("kor9.conf: further errors not shown");
    }
    ++reported;
  };

  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may have no line feed. Without the npos case, end + 1 would wrap to 0, nothing
    // would be removed and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

    // A # starts a comment wherever it stands, so no value can contain one.
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::string where = "kor9.conf line " + std::to_string(line_number) + ": ";
    // Only the first equals sign divides the line, so a value, such as a pipe's command, may hold
    // more of them.
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
      report(where + "not a 'key = value' line");
      continue;
    }
    const std::string_view key = trim(line.substr(0, equals));
    const std::string_view value = trim(line.substr(equals + 1));
    // The lowered key is a temporary that lives only for this call; the Outcome keeps no view of
    // it. Messages quote the key as it was written.
    const Outcome outcome = apply(config, lower(key), value);
    if (outcome.kind == Outcome::unknown_key) report(where + "unknown key '" + quoted(key) + "'");
    if (outcome.kind == Outcome::bad_value)
      report(where + quoted(key) + " = " + quoted(value) + ": not " + std::string(outcome.allowed) + "; " +
             quoted(std::string_view(outcome.kept)) + " kept");
  }
  // Checked after the last line, because the drive's folder may be given before or after the
  // current drive.
  if (config.drive_folder[static_cast<std::size_t>(config.current - 'A')].empty()) {
    report(std::string("kor9.conf: the current drive ") + config.current + " has no folder");
  }
  return config;
}

Config Config::load(const std::filesystem::path& file, std::vector<std::string>& messages,
                    std::string* text_read) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the ordinary case of a user without settings and is passed over in
    // silence; other failures are told.
    if (errno != ENOENT) messages.push_back("kor9.conf: cannot be read, defaults used");
    return Config{};
  }
  return load_opened(fd, file, messages, text_read);
}

Config Config::load_opened(int fd, const std::filesystem::path& file, std::vector<std::string>& messages,
                           std::string* text_read) {
  // No error handler exists this early; a failure is a message on stderr.
  ErrorSink* no_handler = nullptr;
  FileFailures failures(no_handler, trace_from_environment());
  File in(fd, &failures, file);
  std::string text;
  // One byte more than the limit is asked for, so that a file of exactly the limit can be told
  // from a longer one.
  if (in.read_all(text, max_file_bytes + 1) != dos::ok) {
    messages.push_back("kor9.conf: cannot be read, defaults used");
    return Config{};
  }
  if (text.size() > max_file_bytes) {
    messages.push_back("kor9.conf: longer than 1 MiB, the rest is ignored");
    text.resize(max_file_bytes);
  }
  // Handed over after the cut, so the caller holds exactly the text parse works on;
  // load_config_trusting takes its hash from it. When the file cannot be read, text_read is left
  // untouched.
  if (text_read != nullptr) *text_read = text;
  return parse(text, messages);
}

std::filesystem::path xdg_base_folder(const char* value, const char* home, std::string_view under_home) {
  // A relative value counts as not given, so the folder never depends on where the program was
  // started.
  if (value != nullptr && *value == '/') return value;
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / under_home;
  return {};
}

std::filesystem::path user_config_file(const char* xdg_config_home, const char* home) {
  const std::filesystem::path base = xdg_base_folder(xdg_config_home, home, ".config");
  // An empty base stays empty; adding to it would make a path relative to the current folder.
  return base.empty() ? base : base / "korvane" / "kor9.conf";
}

std::filesystem::path config_file(const std::filesystem::path& folder, const char* xdg_config_home,
                                  const char* home) {
  const std::filesystem::path own = folder / "kor9.conf";
  std::error_code error;
  // A file whose presence cannot be determined is still chosen, so that load reports the trouble
  // instead of the user's own file quietly taking its place.
  if (std::filesystem::exists(own, error) || error) return own;
  const std::filesystem::path user = user_config_file(xdg_config_home, home);
  // With neither file to be had, the folder's path is returned although nothing is there; load
  // then gives the defaults without a message.
  return user.empty() ? own : user;
}

std::filesystem::path config_file(const std::filesystem::path& folder) {
  return config_file(folder, std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

}  // namespace kor9
