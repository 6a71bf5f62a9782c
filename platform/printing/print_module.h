#pragma once
// What the programs and the print module agree on: the functions the module
// exports, which make a printer of one of its kinds and tell the print
// service's default queue.
#include <filesystem>
#include <string>

#include "platform/config.h"

namespace kor9 {

class ErrorSink;
class FaultPlan;
class Printer;

struct ModulePrinterRequest {
  enum class Kind { pdf, cups };
  Kind kind = Kind::pdf;
  std::filesystem::path path;  // pdf: the file of the first run
  std::string queue;           // cups: the print queue, empty for the default one
  bool raw = false;            // cups: the bytes unchanged, not pages
  Paper paper = Paper::letter;
  double margin = 0.25;  // inches of paper left free at each edge of a page
  bool auto_line_feed = false;
  FaultPlan* faults = nullptr;  // pdf: the planned failures of the file's operations
};

// The module's maker: a new printer the caller owns, reporting to nobody
// (the caller reports its answers).
using MakeModulePrinter = Printer* (*)(const ModulePrinterRequest& request, ErrorSink*& errors);
inline constexpr char module_printer_maker[] = "kor9_make_module_printer";
// Sets queue to the default print queue's name; false when there is none.
using DefaultPrintQueue = bool (*)(std::string& queue);
inline constexpr char module_default_queue[] = "kor9_default_print_queue";
inline constexpr char print_module_file[] = "kor9-print.so";

}  // namespace kor9
