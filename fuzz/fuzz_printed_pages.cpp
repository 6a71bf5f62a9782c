// Any bytes as a print run read by the printer emulation, fed in two parts
// so that sequences split over writes are read too: every character lies on
// the form (or its label) and within the widest line, and a run always has a
// page.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/printed_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = data[0] % (bytes.size() + 1);
  // Half the runs on a strip of labels of 1 to 64 lines.
  const int label_lines = (data[0] & 0x40) != 0 ? 1 + data[0] % 64 : 0;
  const int page_length = label_lines > 0 ? label_lines * (kor9::units_per_inch_down / 6) : kor9::form_length;
  kor9::PageEmulation emulation((data[0] & 0x80) != 0, label_lines);
  emulation.feed(bytes.substr(0, split));
  emulation.feed(bytes.substr(split));
  const auto pages = emulation.pages();
  if (pages.empty()) std::abort();
  for (const auto& page : pages) {
    for (const auto& c : page.characters) {
      if (c.across < 0 || c.across + c.width > kor9::widest_line) std::abort();
      if (c.down < 0 || c.down >= page_length) std::abort();
      if (c.byte == ' ' || c.byte == 0) std::abort();
    }
  }
  return 0;
}
