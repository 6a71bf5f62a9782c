#pragma once
// The out file question of action F4: the drive, the list of out files, the
// name, the two confirmations for an existing file, and the out file
// started.
#include "common/data_file.h"
#include "sort/print_out_file.h"
#include "sort/screen_flow.h"
#include "sort/sort_program.h"

namespace kor9 {

// go_on with out started for the chosen name (program.out_file_name holds
// it); action_menu on an empty drive or name answer... as the steps say.
SortQuestionNext out_file_question(SortProgram& program, const DataFile& file, OutFile& out);

}  // namespace kor9
