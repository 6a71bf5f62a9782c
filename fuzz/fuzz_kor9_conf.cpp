// Any bytes as a kor9.conf: the settings read stay in their ranges, and the
// messages about the lines stay few, short and printable, since they are
// shown on the terminal before the screen starts.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> messages;
  const kor9::Config config = kor9::Config::parse(text, messages);
  if (config.diskettes < 1 || config.diskettes > 4) std::abort();
  if (config.current < 'A' || config.current > 'J') std::abort();
  if (messages.size() > 22) std::abort();
  for (const std::string& message : messages) {
    if (message.size() > 300) std::abort();
    for (const char c : message) {
      if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') std::abort();
    }
  }
  return 0;
}
