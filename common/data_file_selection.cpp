/*
 * Each pass of one loop draws the screen afresh, asks for a drive, lists its .ADA files and then
 * asks for a name. Nothing is opened or checked here, so the name goes back just as the question
 * returned it.
 */
#include "common/data_file_selection.h"

namespace kor9 {

namespace {

constexpr int question_column = 10;
constexpr int drive_row = 16;
constexpr int list_heading_row = 1;
constexpr int name_row = 18;

}  // namespace

std::optional<DataFileChoice> choose_data_file(Program& program, const DataFileQuestions& questions,
                                               std::string start_name) {
  Console& console = program.console;
  Screen& screen = program.machine.screen();
  for (;;) {
    console.normal_colours();
    screen.clear();
    for (const MenuLine& line : questions.lines) console.show_at(line.row, line.column, line.text);
    // Declared inside the loop, so it covers both questions and ends with the pass, whichever way
    // the pass is left.
    const Console::KeysOn f1(console, {1});

    const std::optional<char> drive = console.ask_drive(drive_row, question_column, questions.drive_question);
    if (!drive) return std::nullopt;

    console.show_at(list_heading_row, question_column,
                    std::string(questions.list_heading) + std::string{*drive, ':'} +
                        std::string(questions.list_heading_end));
    if (console.file_list(*drive, ".ADA", list_heading_row) != dos::ok) continue;

    return DataFileChoice{
        *drive, console.ask_file_name(name_row, question_column, questions.name_question, start_name)};
  }
}

}  // namespace kor9
