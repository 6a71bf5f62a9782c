#pragma once
// Where a question of the sort program leads when it is done.
namespace kor9 {

enum class SortQuestionNext {
  go_on,             // the question is answered: the next step follows
  action_menu,       // back to the action menu; the data file stays chosen
  action_screen,     // the action screen again, with its first question
  data_file_screen,  // back to the data file screen, every file closed
};

}  // namespace kor9
