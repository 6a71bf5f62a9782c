#pragma once
// What the programs and the print module agree on: the functions the module
// exports, which make a printer of one of its kinds and tell the print
// service's default queue.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/config.h"
#include "platform/core/open_beneath.h"

namespace kor9 {

class ErrorSink;
class FaultPlan;
class Printer;

struct ModulePrinterRequest {
  enum class Kind { pdf, cups };
  Kind kind = Kind::pdf;
  std::filesystem::path path;  // pdf: the file of the first run
  // pdf: the folder the path is taken in, and how far from it the path may
  // lead.
  std::filesystem::path folder;
  Reach reach = Reach::beneath;
  std::string queue;  // cups: the print queue, empty for the default one
  bool raw = false;   // cups: the bytes unchanged, not pages
  Paper paper = Paper::letter;
  double margin = 0.25;  // inches of paper left free at each edge of a page
  // The sheet of labels the pages go onto, a page a label, moved by the
  // set-up's offset; none: a page a sheet.
  std::optional<LabelSheet> labels;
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
