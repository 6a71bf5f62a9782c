// Any bytes as a demonstration script file: its lines after the first, each
// through the script line reader. A line is its command word and arguments,
// or text that is the whole line; DATA text comes from the line itself.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "demo/demo_section.h"
#include "demo/script_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : kor9::demo_file_lines(bytes)) {
    const kor9::ScriptLine read = kor9::read_script_line(line);
    if (!std::isfinite(read.first) || !std::isfinite(read.second)) std::abort();
    switch (read.command) {
      case kor9::ScriptCommand::text:
        if (read.text != line) std::abort();
        break;
      case kor9::ScriptCommand::data:
        if (read.data_has_text != (line.find(',') != std::string::npos && line.find(',') >= 6)) std::abort();
        if (read.text.size() >= line.size()) std::abort();
        break;
      case kor9::ScriptCommand::dial:
        if (!read.text.empty() && read.text != std::string_view(line).substr(5)) std::abort();
        break;
      default:
        if (!read.text.empty()) std::abort();
    }
  }
  return 0;
}
