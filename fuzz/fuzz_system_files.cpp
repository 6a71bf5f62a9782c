// Any bytes as /etc/papersize and as user-dirs.dirs, the system's files the
// programs read: a paper is always chosen, its message stays one short
// printable line, and a documents folder named is absolute.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/first_start.h"
#include "platform/system_paper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> messages;
  const kor9::Paper paper = kor9::system_paper(nullptr, text, messages);
  if (paper != kor9::Paper::letter && paper != kor9::Paper::a4) std::abort();
  if (messages.size() > 1) std::abort();
  for (const std::string& message : messages) {
    if (message.size() > 200) std::abort();
    for (const char c : message) {
      if (static_cast<unsigned char>(c) < ' ' || c == 127) std::abort();
    }
  }
  const std::filesystem::path documents = kor9::documents_folder(nullptr, text, "/home/me");
  if (!documents.empty() && !documents.is_absolute()) std::abort();
  return 0;
}
