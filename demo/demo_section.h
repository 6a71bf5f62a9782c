#pragma once
// A demonstration section in memory: its script, the display screens and the
// print forms it shows, read within fixed limits from the folder started in
// or, where that has none of the section, from the installed demonstration.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "platform/machine.h"

namespace kor9 {

inline constexpr std::size_t kMaxScriptLines = 900;
inline constexpr std::size_t kMaxDemoScreens = 50;
inline constexpr std::size_t kMaxDemoFields = 2000;
inline constexpr std::size_t kMaxDemoForms = 50;
inline constexpr std::size_t kMaxDemoFormLines = 2000;

struct DemoSection {
  std::vector<std::string> script;                // line 1 is script[0]
  std::vector<std::vector<ScreenField>> screens;  // in list order
  std::vector<std::vector<std::string>> forms;    // the text lines of each
};

// Where loading or playing failed: shown on the error screen as the place.
enum class DemoPlace {
  display_list = 1,
  print_form_list = 2,
  script = 3,
  display_screen = 4,
  print_form = 5,
  playing = 6,
};

// The DOS error a section's files give: 53 and the others of the disk; a
// file that is damaged or holds more than the limits is error 62 (input past
// end) or 9 (subscript out of range), as the reading would have ended.
struct DemoError {
  DosStatus error = dos::ok;
  DemoPlace place = DemoPlace::display_list;
};

inline constexpr DosStatus kDamagedFile = dos::input_past_end;
inline constexpr DosStatus kBeyondLimits = DosStatus::from_number(9);

// The names of the section's files: "display1.frm", "printfr1.frm",
// "COMMAND1.FRM".
std::string display_list_name(int section);
std::string print_form_list_name(int section);
std::string script_name(int section);

// Reads the lists, the script and every listed screen and form, in that
// order; the first failure ends it, and its error is ok on success.
DemoError load_section(Machine& machine, int section, DemoSection& loaded);

// The same from bytes already read, for the fuzzer and the tests: the lines
// of a list or script file after its first line (names lose their trailing
// blanks).
std::vector<std::string> demo_file_lines(std::string_view bytes);

// The bytes the section holds in memory, for the free memory shown before it
// plays.
std::size_t section_bytes(const DemoSection& section);

}  // namespace kor9
