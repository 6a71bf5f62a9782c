// Any bytes as a modem setup text: an accepted text always gives settings
// a port can be opened with, or at least refused for.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto setup = kor9::parse_serial_setup(text);
  if (!setup) return 0;
  if (setup->port != 1 && setup->port != 2) std::abort();
  if (setup->speed < 1 || setup->data_bits < 4 || setup->data_bits > 8) std::abort();
  if (setup->stop_bits != 1 && setup->stop_bits != 2) std::abort();
  if (std::string_view("NEOMS").find(setup->parity) == std::string_view::npos) std::abort();
  for (const int ms : {setup->clear_to_send_ms, setup->data_set_ready_ms, setup->carrier_detect_ms}) {
    if (ms < 0 || ms > 99999) std::abort();
  }
  if (setup->suppress_request_to_send && setup->clear_to_send_ms != 0) std::abort();
  return 0;
}
