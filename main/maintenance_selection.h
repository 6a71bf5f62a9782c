#pragma once
// The data file selection the add, review and change activities start with:
// drive, file list, name, then the data file opened and checked, its header
// read, the field tables loaded and the record form drawn.
#include <optional>

#include "common/data_file.h"
#include "main/main_program.h"
#include "main/maintenance_mode.h"

namespace kor9 {

// The data file open for records with the form drawn, or nullopt when the
// user went back to the Data File Maintenance Menu (empty answer, F1, or a
// failure that ends there). Restarts itself where a step says so.
std::optional<DataFile> data_file_selection(MainProgram& program, MaintenanceMode mode);

}  // namespace kor9
