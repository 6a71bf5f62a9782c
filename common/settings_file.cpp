// Reading and writing color.dat.
#include "common/settings_file.h"

#include <cmath>
#include <vector>

#include "common/text_lines.h"
#include "common/text_number.h"
#include "platform/file.h"

namespace kor9 {

namespace {

// The file holds six short lines; anything past this is not ours to read.
constexpr std::size_t largest_settings_file = 64 * 1024;

// The reading at start-up has its own handler, which says nothing: the
// program goes on with what it got.
class QuietReading {
 public:
  explicit QuietReading(Machine& machine) : machine_(machine), saved_(machine.error_sink()) {
    machine_.set_error_sink(nullptr);
  }
  QuietReading(const QuietReading&) = delete;
  QuietReading& operator=(const QuietReading&) = delete;
  ~QuietReading() { machine_.set_error_sink(saved_); }

 private:
  Machine& machine_;
  ErrorSink* saved_;
};

std::vector<std::string> settings_lines(Machine& machine) {
  QuietReading quiet(machine);
  File file;
  if (machine.disk().open_own(settings_file_name, OpenMode::read, file) != 0) return {};
  std::string bytes;
  if (file.read_all(bytes, largest_settings_file) != 0) return {};
  return text_file_lines(bytes);
}

int colour_of(const std::vector<std::string>& lines) {
  return colour_rule(lines.empty() ? 0 : number_value(lines[0]));
}

}  // namespace

int colour_rule(double colour_number) {
  const double whole = std::trunc(colour_number);
  // Written so that NaN fails the test too: only a value already inside the
  // range is ever converted to int.
  return whole >= 1 && whole <= 15 ? static_cast<int>(whole) : 7;
}

SettingsFile read_settings_file(Machine& machine) {
  const std::vector<std::string> lines = settings_lines(machine);
  auto line = [&lines](std::size_t n) { return n <= lines.size() ? lines[n - 1] : std::string(); };
  SettingsFile settings;
  settings.colour = colour_of(lines);
  settings.modem_predial = line(2);
  settings.modem_postdial = line(3);
  settings.modem_setup = line(4);
  settings.reserved_line = line(5);
  settings.dial_code = line(6);
  return settings;
}

int read_settings_colour(Machine& machine) { return colour_of(settings_lines(machine)); }

std::string settings_file_text(const SettingsFile& settings) {
  std::string text = text_file_number(settings.colour) + kLineEnd;
  for (const std::string* line : {&settings.modem_predial, &settings.modem_postdial, &settings.modem_setup,
                                  &settings.reserved_line, &settings.dial_code}) {
    text += *line + kLineEnd;
  }
  return text + kEndOfFile;
}

int write_settings_file(Machine& machine, const SettingsFile& settings) {
  // Replaced whole: a failed write keeps the settings the user had.
  return machine.disk().replace_own(settings_file_name, settings_file_text(settings));
}

}  // namespace kor9
