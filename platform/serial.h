#pragma once
// The serial ports COM1 and COM2: output-only byte streams to a modem,
// opened from a modem setup text such as "com1:300,n,8,1,cs,ds,cd5000".
// Each port is a device path given in kor9.conf (com1, com2).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace kor9 {

struct SerialSetup {
  int port = 1;  // 1 or 2
  int speed = 300;
  char parity = 'N';  // N none, E even, O odd, M mark, S space
  int data_bits = 8;  // 4 to 8
  int stop_bits = 1;  // 1 or 2
  // How long to wait for each modem line before the first byte goes out;
  // 0 is no wait.
  int clear_to_send_ms = 1000;
  int data_set_ready_ms = 1000;
  int carrier_detect_ms = 0;
  bool suppress_request_to_send = false;  // rs: no RTS, and no Clear To Send wait
  bool line_feed_after_return = false;    // lf
  bool parity_check = false;              // pe
  bool operator==(const SerialSetup&) const = default;
};

// Reads a modem setup text: port:speed,parity,data bits,stop bits, then the
// options cs, ds, cd (each with at most five digits of milliseconds), rs,
// lf and pe, all separated by commas, letters in either case, blanks around
// an item allowed. nullopt when the text does not follow that form.
std::optional<SerialSetup> parse_serial_setup(std::string_view text);

// An open serial port, closed when it goes.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Sends bytes unchanged (a line feed follows each carriage return when the
  // setup asked for it). The DOS error, after the error handler, or ok.
  virtual DosStatus write(std::string_view bytes) = 0;
};

// Opens device (a terminal device: a serial line, or a pseudo-terminal
// standing in for one) for output with the line settings of setup, then
// waits for the modem lines the setup asks for, where the device has them
// (a pseudo-terminal has none: the waits are skipped). A line that does not
// come within its time is 24; a device that cannot be opened or set up is 68
// or the error of its failure. The error goes to errors first.
DosStatus open_serial_device(const std::string& device, const SerialSetup& setup, ErrorSink* errors,
                             std::unique_ptr<SerialPort>& port);

}  // namespace kor9
