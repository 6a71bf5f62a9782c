#pragma once
// The main program's working state for one run: the program context and the
// settings read at start-up.
#include <optional>
#include <string>

#include "common/program.h"

namespace kor9 {

struct MainSettings {
  std::string modem_predial = "ATDT ";
  std::string modem_postdial = "ATH  ";
  std::string modem_setup = "com1:300,n,8,1,cs,ds,cd5000";
  std::string reserved_line;
  std::string dial_code;
  std::string dial_prenumber;  // never stored
};

inline constexpr const char* files_on_drive = "Files on drive ";
inline constexpr const char* return_to_main_menu = "F1: Return to Main Menu";
inline constexpr const char* choose_action_prompt = "Press the function key for the desired action";
inline constexpr const char* data_file_drive_prompt = "On what drive is the Data File?  :";
inline constexpr const char* data_file_name_prompt = "What is the name of the Data File?           .ADA";

// Built by the start-up: settings file, colours, adapter, error handler,
// drive letter table. The caller then shows the main menu.
struct MainProgram : Program {
  explicit MainProgram(Machine& machine);

  MainSettings settings;

  // While the dialling opens the serial port (a ScopedValue on it), every
  // error is reported as the serial port's.
  bool opening_serial_port = false;
};

// The main error handler's message for an error (the last test that matches
// decides).
std::optional<std::string> main_error_message(DosStatus error, bool opening_serial_port);

}  // namespace kor9
