#pragma once
// kor9csv's command line: the command, its options and its files.
#include <optional>
#include <string>
#include <vector>

#include "csv/csv_export.h"
#include "csv/csv_import.h"

namespace kor9 {

struct Kor9csvCommand {
  bool import = false;
  ExportOptions export_options;
  ImportSource import_source;  // without its text and name
  std::vector<std::string> files;
};

// The command of arguments (the program's name left out): export or import,
// then options and files in any order; an option's value after "=" or as
// the next argument. Nothing, with the problem said, when it is no command.
std::optional<Kor9csvCommand> parse_kor9csv_command(const std::vector<std::string>& arguments,
                                                    std::string& problem);

}  // namespace kor9
