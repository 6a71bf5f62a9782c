// Any bytes as color.dat: the colour always comes out within 1 to 15, and
// what is read, written again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/formats/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const kor9::SettingsFile read = kor9::parse_settings_file(bytes);
  if (read.colour < 1 || read.colour > 15) std::abort();
  // A line that held a line end cannot exist: the reader split there.
  for (const std::string* line :
       {&read.modem_predial, &read.modem_postdial, &read.modem_setup, &read.reserved_line, &read.dial_code}) {
    if (line->find_first_of("\r\n\x1a") != std::string::npos) std::abort();
  }
  if (kor9::parse_settings_file(kor9::settings_file_text(read)) != read) std::abort();
  return 0;
}
