/*
 * Builds a program's parts in member order: errors needs the console already constructed.
 */
#include "common/program.h"

#include <utility>

namespace kor9 {

Program::Program(Machine& machine_in, ConsoleStyle style, ErrorHandler::MessageChooser chooser)
    : machine(machine_in), console(machine_in, style), errors(console, std::move(chooser)) {}

}  // namespace kor9
