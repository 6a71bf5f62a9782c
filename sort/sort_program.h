#pragma once
// kor9sort's working state for one run, handed to each of its screens: the
// machine, its console routines and error handler, and what the program keeps
// from one action to the next.
#include <optional>
#include <string>
#include <string_view>

#include "common/program.h"

namespace kor9 {

// The title and the notice the program's screens show.
inline constexpr std::string_view sort_title = "KOR9 - Korvane v2.5";
inline constexpr std::string_view sort_notice = "Sorts, selects and prints the records of your data files.";

// Built by the start-up: the colour from the settings file, the screen, the
// error handler with the program's messages, the drive letter table.
struct SortProgram : Program {
  explicit SortProgram(Machine& machine);

  // An overflow is abandoned without a word, wherever it happens.
  ErrorHandler::Silence overflow_silent;

  // The name last typed at the data file or the print form name prompt; both
  // start from it.
  std::string remembered_name;
  // The new data file of the last F5 run ("A:NAME.ada"), where its name prompt starts.
  std::string new_data_file_name;
  // The out file of the last F4 run ("A:NAME.out"), where its name prompt starts.
  std::string out_file_name;
  // The line feed setting and page pause of the last printer run: the out
  // file takes them too. No line feed and no pause at start.
  std::string line_feed;
  bool page_pause = false;
};

// The name part of "A:NAME.ada": where a name prompt starts the next time.
std::string typed_name(const std::string& full_name);

// The program's message for an error.
std::optional<std::string> sort_error_message(DosStatus error);

}  // namespace kor9
