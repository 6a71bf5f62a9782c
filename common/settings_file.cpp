// Reading and writing color.dat on the disk.
#include "common/settings_file.h"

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

std::string settings_bytes(Machine& machine) {
  QuietReading quiet(machine);
  File file;
  if (machine.disk().open_own(settings_file_name, OpenMode::read, file) != 0) return {};
  std::string bytes;
  if (file.read_all(bytes, largest_settings_file) != 0) return {};
  return bytes;
}

}  // namespace

SettingsFile read_settings_file(Machine& machine) { return parse_settings_file(settings_bytes(machine)); }

int read_settings_colour(Machine& machine) { return parse_settings_file(settings_bytes(machine)).colour; }

int write_settings_file(Machine& machine, const SettingsFile& settings) {
  // Replaced whole: a failed write keeps the settings the user had.
  return machine.disk().replace_own(settings_file_name, settings_file_text(settings));
}

}  // namespace kor9
