// Any bytes as the list of trusted kor9.conf files: every entry read is
// written back as it was read, and the list written reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/start/trusted_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto entries = kor9::read_trusted_list(text);
  for (const kor9::TrustedEntry& entry : entries) {
    if (entry.hash.size() != 64 || entry.path.empty() || entry.path.front() != '/' ||
        entry.path.find('\n') != std::string::npos)
      std::abort();
  }
  if (kor9::read_trusted_list(kor9::trusted_list_text(entries)) != entries) std::abort();
  return 0;
}
