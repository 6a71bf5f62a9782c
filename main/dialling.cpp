#include "main/dialling.h"

#include <memory>
#include <optional>
#include <string>

#include "common/find_field.h"

namespace kor9 {

namespace {

constexpr std::string_view telephone_mark = "#*";
constexpr char carriage_return = '\r';

class Dialling {
 public:
  Dialling(MainProgram& program, const std::vector<DataField>& fields)
      : program_(program), console_(program.console), fields_(fields) {}

  DialResult run() {
    DialResult result;
    std::size_t start = 0;
    // The dialling keys are on only while a port is open; the caller's keys
    // stay on all along.
    const Console::KeysOn dialling_keys(console_, {7, 8, 10});
    for (;;) {
      const std::optional<std::size_t> found = find_field(fields_, telephone_mark, start);
      if (!found) {
        // F10 past the last telephone field goes round to the first.
        if (start > 0) {
          start = 0;
          continue;
        }
        console_.refusal_beep();
        break;
      }
      const std::optional<int> next = dial_from(fields_[*found]);
      if (!next) break;
      if (*next != 10) {
        result = DialResult{true, *next};
        break;
      }
      start = *found + 1;
    }
    port_.reset();
    return result;
  }

 private:
  // The port open for one telephone field, the keys until one hangs up or
  // moves on (F10). The key, or nullopt when the port failed.
  std::optional<int> dial_from(const DataField& field) {
    Screen& screen = program_.machine.screen();
    screen.locate(field.row, field.data_column());
    screen.set_cursor_visible(true);
    port_.reset();
    {
      // Whatever fails while the port opens is the serial port's failure.
      const ScopedValue opening(program_.opening_serial_port, true);
      if (program_.machine.open_serial(program_.settings.modem_setup, port_) != dos::ok) return std::nullopt;
    }
    const MainSettings& settings = program_.settings;
    // A dial command that fails ends the dialling, after its message.
    for (DosStatus sent = dos::ok; sent == dos::ok;) {
      const int key = console_.wait_for_function_key();
      switch (key) {
        case 6:
          sent = send(settings.modem_predial + field.value + ";");
          break;
        case 7:
          sent = send(settings.modem_predial + settings.dial_prenumber + ";");
          break;
        case 8:
          sent = send(settings.modem_predial + settings.dial_code + ";");
          break;
        case 10:
          return key;
        default:
          // Hanging up answers the key whether the command went out or
          // not; a failure has had its message.
          ignore_failure(send(settings.modem_postdial));
          return key;
      }
    }
    return std::nullopt;
  }

  // One dial command: the text and a carriage return.
  DosStatus send(const std::string& text) { return port_->write(text + carriage_return); }

  MainProgram& program_;
  Console& console_;
  const std::vector<DataField>& fields_;
  std::unique_ptr<SerialPort> port_;
};

}  // namespace

DialResult dial(MainProgram& program, const std::vector<DataField>& fields) {
  return Dialling(program, fields).run();
}

}  // namespace kor9
