/*
 * Holds what every build of the machine shares: error reporting, spaced-out keyboard looks,
 * program names, serial set-up and clock changes. Failures found here go through fail, which
 * reports them to the current errors_ and returns the code. Reading keys and starting programs are
 * left to the derived builds.
 */
#include "platform/machine.h"

namespace kor9 {

// disk_ is given config_ and errors_, so both must stay declared before it.
Machine::Machine(std::filesystem::path base, Config config, Clock clock)
    : config_(std::move(config)), clock_(std::move(clock)), disk_(std::move(base), config_, errors_) {}

DosStatus Machine::fail(DosStatus error) { return report(errors_, error); }

void Machine::report_failure(DosStatus error) { ignore_failure(fail(error)); }

Key Machine::look_at_keyboard(std::int64_t now) {
  last_key_look_ms_ = now;
  key_look_passed_over_ = false;
  return poll_key();
}

Key Machine::poll_key_passed_over() {
  if (!key_look_passed_over_) return {};
  return look_at_keyboard(run_time_ms());
}

std::string Machine::program_file(std::string_view file_name) {
  std::string name;
  // Folding comes before the suffix test, so ".EXE" is cut too; a bare ".exe" has just 4
  // characters and stays whole.
  for (char c : file_name) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  if (name.size() > 4 && name.ends_with(".exe")) name.resize(name.size() - 4);
  return name;
}

DosStatus Machine::open_serial(std::string_view setup_text, std::unique_ptr<SerialPort>& port) {
  port.reset();
  const std::optional<SerialSetup> setup = parse_serial_setup(setup_text);
  if (!setup) return fail(dos::bad_file_name);
  return open_serial_device(setup->port == 1 ? config_.com1 : config_.com2, *setup, port);
}

DosStatus Machine::open_serial_device(const std::string& device, const SerialSetup& setup,
                                      std::unique_ptr<SerialPort>& port) {
  // The qualifier is needed: inside the class, the member of the same name hides this function.
  return kor9::open_serial_device(device, setup, errors_, port);
}

DosStatus Machine::set_date(int year, int month, int day) {
  return clock_.set_date(year, month, day) ? dos::ok : fail(dos::illegal_function_call);
}

DosStatus Machine::set_time(int hour, int minute, int second) {
  return clock_.set_time(hour, minute, second) ? dos::ok : fail(dos::illegal_function_call);
}

}  // namespace kor9
