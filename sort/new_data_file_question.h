#pragma once
// Action F5's question for the new data file: drive, list, name, the refusal
// of the input file itself and the two confirmations before an existing file
// is replaced.
#include <string>

#include "common/data_file.h"
#include "sort/screen_flow.h"
#include "sort/sort_program.h"

namespace kor9 {

struct ChosenNewDataFile {
  char drive = 'A';
  std::string file_name;  // name as typed + ".ada"
  // A name that held no file at the question is given only while it is
  // free: a file another program makes there meanwhile stays.
  NameTaken if_taken = NameTaken::keep;
};

// go_on with the new file in chosen; action_menu or action_screen as the
// answers lead. Nothing is created, opened for writing or deleted here: the
// new file takes its name only when the run has written it whole.
Next new_data_file_question(SortProgram& program, DataFile& input, ChosenNewDataFile& chosen);

}  // namespace kor9
