#pragma once
// The main program's working state for one run: the machine, its console
// routines, its error handler and the settings read at start-up.
#include <string>

#include "common/console.h"
#include "common/error_handler.h"
#include "platform/machine.h"

namespace kor9 {

struct MainSettings {
  std::string modem_predial = "ATDT ";
  std::string modem_postdial = "ATH  ";
  std::string modem_setup = "com1:300,n,8,1,cs,ds,cd5000";
  std::string reserved_line;
  std::string dial_code;
  std::string dial_prenumber;  // never stored
};

inline constexpr const char* program_title = "KOR9 - Korvane  v2.5 ";
inline constexpr const char* press_any_key = "Press any key to continue";
inline constexpr const char* files_on_drive = "Files on drive ";
inline constexpr const char* return_to_main_menu = "F1: Return to Main Menu";
inline constexpr const char* data_file_drive_prompt = "On what drive is the Data File?  :";
inline constexpr const char* data_file_name_prompt = "What is the name of the Data File?           .ADA";

struct MainProgram {
  explicit MainProgram(Machine& machine);
  MainProgram(const MainProgram&) = delete;
  MainProgram& operator=(const MainProgram&) = delete;

  Machine& machine;
  Console console;
  ErrorHandler errors;
  MainSettings settings;
};

// The whole program: start-up, then the main menu until the program ends.
void run_kor9data(Machine& machine);

}  // namespace kor9
