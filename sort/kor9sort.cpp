/*
 * The SortProgram made here serves every screen, since run_data_file_screen never returns.
 */
#include "sort/kor9sort.h"

#include "sort/data_file_screen.h"
#include "sort/sort_program.h"

namespace kor9 {

void run_kor9sort(Machine& machine) {
  SortProgram program(machine);
  run_data_file_screen(program);
}

}  // namespace kor9
