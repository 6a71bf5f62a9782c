// Any bytes as a print run read by the printer emulation, fed in two parts
// so that sequences split over writes are read too: every character lies on
// the form and within the widest line, and a run always has a page.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/printed_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = data[0] % (bytes.size() + 1);
  kor9::PageEmulation emulation((data[0] & 0x80) != 0);
  emulation.feed(bytes.substr(0, split));
  emulation.feed(bytes.substr(split));
  const auto pages = emulation.pages();
  if (pages.empty()) std::abort();
  for (const auto& page : pages) {
    for (const auto& c : page.characters) {
      if (c.across < 0 || c.across + c.width > kor9::widest_line) std::abort();
      if (c.down < 0 || c.down >= kor9::form_length) std::abort();
      if (c.byte == ' ' || c.byte == 0) std::abort();
    }
  }
  return 0;
}
