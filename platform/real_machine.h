#pragma once
// The real machine: the terminal, the host's files and clock. Each program's
// main.cpp hands its entry point to run_on_terminal.
#include <functional>

#include "platform/machine.h"
#include "platform/printer.h"

namespace kor9 {

// Where nothing is set up yet, makes the user's own set-up first (first_start.h).
// Reads kor9.conf from the current folder, or the user's own (config_file);
// reports its unknown keys and bad values on stderr before the screen starts
// and waits for Enter, unless another program of the system handed over
// (it has shown them). Then takes over the terminal, runs
// program, and leaves the terminal as it found it however the program ends.
// Returns the process exit status.
//
// A program that prints passes make_printer as make_printers, which the
// machine's printer is made with; one that never prints passes nothing, and so links neither the
// printers nor the loader of the print module (its machine has no printer:
// asking for it is a fault of the program, std::logic_error).
using PrinterMaker = decltype(&make_printer);
int run_on_terminal(const std::function<void(Machine&)>& program, PrinterMaker make_printers = nullptr);

}  // namespace kor9
