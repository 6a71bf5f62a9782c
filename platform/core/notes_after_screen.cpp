/*
 * Writes a line to the trace at once when tracing is on; otherwise keeps it until
 * write_notes_after_screen prints the kept lines to stderr in order and empties the list.
 */
#include "platform/notes_after_screen.h"

#include <cstdio>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/file_failures.h"

namespace kor9 {

namespace {

std::vector<std::string>& kept() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

void note_after_screen(const std::string& line) {
  if (std::ostream* trace = trace_from_environment()) {
    *trace << line << '\n' << std::flush;
    return;
  }
  kept().push_back(line);
}

void write_notes_after_screen() {
  for (const std::string& line : std::exchange(kept(), {})) std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace kor9
