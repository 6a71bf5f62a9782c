#include "platform/notes_after_screen.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/file_failures.h"

namespace kor9 {

namespace {

// Tagged with the process id, as exec keeps it: lines left in a shell's
// environment by an earlier run are never taken for ours.
constexpr const char* handed_over = "KOR9_NOTES";

struct Notes {
  std::vector<std::string> kept;
  std::vector<std::string> told;  // written already, by this program or one before
};

Notes& notes() {
  static Notes n;
  return n;
}

}  // namespace

void note_after_screen(const std::string& line) {
  // A trace tells everything as it happens.
  if (std::ostream* trace = trace_from_environment()) {
    *trace << line << '\n' << std::flush;
    return;
  }
  Notes& n = notes();
  if (std::find(n.told.begin(), n.told.end(), line) != n.told.end()) return;
  n.told.push_back(line);
  n.kept.push_back(line);
}

void write_notes_after_screen() {
  for (const std::string& line : notes().kept) std::fprintf(stderr, "%s\n", line.c_str());
  notes().kept.clear();
}

void hand_notes_over() {
  if (notes().kept.empty()) return;
  std::string value = std::to_string(getpid());
  for (const std::string& line : notes().kept) value += "\n" + line;
  setenv(handed_over, value.c_str(), 1);
}

void take_notes_handed_over() {
  const char* value = std::getenv(handed_over);
  const std::string text = value != nullptr ? value : "";
  unsetenv(handed_over);
  const std::size_t tag_end = text.find('\n');
  if (tag_end == std::string::npos || text.substr(0, tag_end) != std::to_string(getpid())) return;
  Notes& n = notes();
  n.kept.clear();
  for (std::size_t at = tag_end + 1; at <= text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    n.kept.push_back(text.substr(at, end - at));
    n.told.push_back(n.kept.back());
    at = end + 1;
  }
}

}  // namespace kor9
