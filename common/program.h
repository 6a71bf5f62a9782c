#pragma once
// What every program of the system runs in: the machine, its console
// routines (in the program's style) and its error handler (with the
// program's messages). A program's own state extends it; the screens that
// several programs share take it.
#include "common/console.h"
#include "common/error_handler.h"
#include "platform/machine.h"

namespace kor9 {

struct Program {
  // Installs the error handler; the program's start-up then sets the
  // console up (start_console).
  Program(Machine& machine, ConsoleStyle style, ErrorHandler::MessageChooser chooser);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Machine& machine;
  Console console;
  ErrorHandler errors;
};

}  // namespace kor9
