// A user's own database from nothing, on the real programs: the main program
// hands over to the designer, a two-field display screen is laid out and
// saved, the designer hands back, a data file is created from the new screen,
// and the main program ends with the terminal as it was.
#include <gtest/gtest.h>
#include <time.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"
#include "tests/e2e/sample_set_up_journey.h"

namespace kor9::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* designer_menu = "Print Form/Display Screen Menu";
constexpr const char* maintenance_menu_line = "F5: Create a New Data File";
constexpr const char* width_question = "   HOW MANY BYTES FOR DATA FIELD?               ";

const std::string cursor_down = "\x1bOB";
const std::string cursor_right = "\x1bOC";

// A field as the user lays it out: where the name starts and how wide the
// data area is.
struct LaidOutField {
  std::string name;
  int row;
  int column;
  int width;
};

class DesignerJourney : public SampleSetUpJourney {
 protected:
  void wait_for_cursor(int row, int column) {
    ASSERT_TRUE(terminal_->wait_until([&] {
      return terminal_->cursor_row() == row && terminal_->cursor_column() == column;
    })) << "cursor at "
        << terminal_->cursor_row() << "," << terminal_->cursor_column() << ", expected " << row << ","
        << column;
  }

  // From the cursor's place on the creator's screen (the place after the
  // last data area, or row 1 column 1) to the field's place, then its name
  // and width.
  void lay_out(const LaidOutField& field, int from_row) {
    terminal_->send("\r");  // to column 1 of the same row
    wait_for_cursor(from_row, 1);
    terminal_->send(repeated(cursor_down, field.row - from_row) + repeated(cursor_right, field.column - 1));
    wait_for_cursor(field.row, field.column);
    step(field.name + "\r", "HOW MANY BYTES FOR DATA FIELD?");
    // The two-character answer is taken over place-holders at column 35.
    std::string question_row = at_column(1, width_question);
    question_row.replace(34, 2, "..");
    EXPECT_EQ(terminal_->row_text(25), question_row);
    const int data_column = field.column + static_cast<int>(field.name.size());
    step(std::to_string(field.width) + "\r",
         std::string(static_cast<std::size_t>(field.width), '.'));  // the data area, drawn in inverse
    wait_for_cursor(field.row, data_column + field.width);

    // Name and data area are in inverse: black on the colour.
    for (const int column : {field.column, data_column, data_column + field.width - 1}) {
      const VTermScreenCell cell = terminal_->cell(field.row, column);
      ASSERT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg));
      EXPECT_EQ(cell.bg.indexed.idx, 7) << field.name << " column " << column;
    }
    EXPECT_EQ(
        terminal_->row_text(field.row).substr(static_cast<std::size_t>(field.column - 1),
                                              field.name.size() + static_cast<std::size_t>(field.width)),
        field.name + std::string(static_cast<std::size_t>(field.width), '.'));
  }
};

TEST_F(DesignerJourney, LayOutAScreenSaveItAndCreateADataFileFromIt) {
  const std::vector<LaidOutField> fields = {{"Name", 3, 5, 20}, {"City", 5, 5, 25}};

  start("kor9data");
  ASSERT_TRUE(terminal_->wait_for_text(main_menu_prompt)) << terminal_->screen_text();
  terminal_->wait_quiet();

  // The main menu hands over to the designer.
  step(function_key_bytes(3), designer_menu);
  ASSERT_TRUE(terminal_->wait_for_text("F3: Create New Display Screen")) << terminal_->screen_text();
  EXPECT_EQ(terminal_->row_text(8), at_column(20, designer_menu));
  EXPECT_EQ(terminal_->row_text(14), at_column(20, "F3: Create New Display Screen"));

  // The creator starts on an empty screen with the cursor at row 1, column 1.
  step(function_key_bytes(3), "F1:DONE   F2:EDIT   Fields  0    Bytes  0 ");
  wait_for_cursor(1, 1);
  ASSERT_NO_FATAL_FAILURE(lay_out(fields[0], 1));
  ASSERT_TRUE(terminal_->wait_for_text("Fields  1    Bytes  20 ")) << terminal_->screen_text();
  ASSERT_NO_FATAL_FAILURE(lay_out(fields[1], fields[0].row));
  ASSERT_TRUE(terminal_->wait_for_text("Fields  2    Bytes  45 ")) << terminal_->screen_text();
  EXPECT_EQ(terminal_->row_text(25), at_column(2, "F1:DONE   F2:EDIT   Fields  2    Bytes  45 "));

  step(function_key_bytes(1), "ARE YOU REALLY DONE? y/n");
  step("y\r", "Name of Display Screen?");
  step("PEOPLE\r", "What drive to store the Screen Display?");
  step("a\r", designer_menu);

  const fs::path screen_path = folder_.path() / "A" / "PEOPLE.dsp";
  ASSERT_TRUE(fs::exists(screen_path)) << "files on A: " << [&] {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder_.path() / "A"))
      names += entry.path().filename().string() + " ";
    return names;
  }();
  EXPECT_EQ(read_file(screen_path),
            " 2 , 45 \r\n"
            "Name\r\n"
            " 3 , 5 , 20 \r\n"
            "\r\n"
            "City\r\n"
            " 5 , 5 , 25 \r\n"
            "\r\n"
            "\x1a");

  // The designer hands back to the main program's menu.
  terminal_->wait_quiet();
  step(function_key_bytes(1), main_menu_prompt);
  ASSERT_TRUE(terminal_->wait_for_text("F9:  END PROGRAM")) << terminal_->screen_text();
  EXPECT_EQ(terminal_->row_text(4), at_column(20, "Main Menu"));
  EXPECT_EQ(terminal_->row_text(10), at_column(20, "F3:  Create New Display Screen"));
  EXPECT_EQ(terminal_->row_text(12), at_column(20, "F4:  Data File Maintenance"));
  EXPECT_EQ(terminal_->row_text(24), at_column(18, main_menu_prompt));

  // A data file from the new screen.
  step(function_key_bytes(4), maintenance_menu_line);
  step(function_key_bytes(5), "On what drive is the Screen Display File?");
  step("a\r", "Screen Display Files on drive a:");
  // Names are listed as 8.3 columns.
  EXPECT_EQ(terminal_->row_text(3), at_column(1, "PEOPLE  .DSP"));
  step("PEOPLE\r", "On what drive is the New Data File to go?");
  step("a\r", "What is the name of the New Data File?");
  const std::string date_before = today();
  step("PEOPLE\r", maintenance_menu_line);
  const std::string date_after = today();

  const std::string created = read_file(folder_.path() / "A" / "PEOPLE.ADA");
  ASSERT_EQ(created.size(), 32u);
  EXPECT_EQ(created.substr(0, 8), "PEOPLE  ");
  EXPECT_EQ(created.substr(8, 2), std::string("\x2d\x00", 2));  // record length 45
  EXPECT_EQ(created[10], ' ');
  EXPECT_EQ(created.substr(11, 4), std::string("\x00\x00\x00\x81", 4));  // last record number 1
  const std::string stamp_date = created.substr(15, 10);
  EXPECT_TRUE(stamp_date == date_before || stamp_date == date_after) << stamp_date;
  EXPECT_EQ(created.substr(25, 7), "KOR9v20");

  // The end: the closing screen, a key, and the terminal as it was.
  step(function_key_bytes(1), "F9:  END PROGRAM");
  step(function_key_bytes(9), "Thank you for using");
  terminal_->wait_quiet();
  terminal_->send("x");
  const auto status = terminal_->wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_TRUE(terminal_->left_alternate_screen());
  EXPECT_TRUE(terminal_->cooked_mode());
}

}  // namespace
}  // namespace kor9::e2e
