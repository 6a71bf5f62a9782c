#pragma once
// kor9csv's work on the drives: a data file's records out as CSV, and a new
// data file from a display screen and a CSV, found and written through the
// disk as the programs find and write files. Each failure is one line on
// err naming the file; the answer is the exit status.
#include <ostream>
#include <string>
#include <string_view>

#include "common/formats/dos_problem.h"
#include "csv/csv_export.h"
#include "csv/csv_import.h"
#include "platform/disk.h"

namespace kor9 {

// A file of the system's, found on a drive by its 8.3 name.
struct Place {
  char drive = 'A';
  std::string name;   // with its extension
  std::string stem;   // the name without it, as given
  std::string shown;  // as the user named it, for the messages (through shown_text)
};

// The data file's records to out. Its display screen is looked for as the
// programs look for it: on the data file's drive, then on the current one.
int export_from_disk(Disk& disk, const Place& data, const ExportOptions& options, std::ostream& out,
                     std::ostream& err);

// A new data file data (never one that is there) from the display screen
// and the text, written whole or not at all.
int import_to_disk(Disk& disk, const Place& screen, const ImportSource& source, const Place& data,
                   std::string_view creation_date, std::ostream& err);

}  // namespace kor9
