// The print form text the editor holds: reading a file into slots, the
// separators, inserting and deleting lines, the moves of the view, and the
// bytes saved.
#include <gtest/gtest.h>

#include <string>

#include "designer/editing_view.h"
#include "designer/form_text.h"
#include "platform/keys.h"

namespace kor9 {
namespace {

FormText text_with(int length, std::initializer_list<std::pair<int, std::string>> texts) {
  FormText text = FormText::empty(PrintFormSettings{"@", 79, length, 6});
  for (const auto& [slot, line] : texts) text.slot(slot) = line;
  return text;
}

std::string lines_file(int count, const std::string& header = "") {
  std::string bytes = header;
  for (int n = 1; n <= count; ++n) bytes += "line " + std::to_string(n) + "\r\n";
  return bytes + "\x1A";
}

TEST(FormText, CapacityFollowsThePageLength) {
  EXPECT_EQ(FormText::empty(PrintFormSettings{"@", 79, 8, 6}).capacity, 900);
  EXPECT_EQ(FormText::empty(PrintFormSettings{"@", 79, 10, 6}).capacity, 1400);
  EXPECT_EQ(FormText::empty(PrintFormSettings{}).slots.size(), 1401u);
}

TEST(FormText, SeparatorsAndEndMarkAreShownAndNotSaved) {
  FormText text = text_with(66, {{2, "Dear @NAME@,"}, {68, "page two"}});
  text.mark_separators();
  EXPECT_EQ(text.slot(1), std::string(79, '-'));
  EXPECT_EQ(text.slot(67), std::string(79, '-'));
  EXPECT_EQ(text.slot(1387), std::string(79, '-'));
  EXPECT_EQ(text.slot(1401), std::string(79, '*'));
  // 22 separators and the end mark of 79 characters, and the two lines.
  EXPECT_EQ(text.free_text_space(), kTextSpaceBudget - 22 * 79 - 79 - 12 - 8);
  // Slots 3 to 66 are empty lines, and so is the separator, slot 67.
  std::string empty_lines;
  for (int n = 3; n <= 67; ++n) empty_lines += "\r\n";
  EXPECT_EQ(form_file_bytes(text, EditMode::print_form),
            "@, 79 , 66 , 6 \r\nDear @NAME@,\r\n" + empty_lines + "page two\r\n\x1A");
}

TEST(FormText, AFullFormLeavesMoreThanTheReserve) {
  FormText text = FormText::empty(PrintFormSettings{});
  for (std::string& slot : text.slots) slot.assign(79, 'x');
  EXPECT_GE(text.free_text_space(), kLowTextSpace);
}

TEST(FormText, InsertPushesTheLastLineOfAPageOverTheSeparator) {
  FormText text = text_with(66, {{65, "before"}, {66, "last of page 1"}, {68, "first of page 2"}});
  text.mark_separators();
  ASSERT_TRUE(text.insert_line(65));
  EXPECT_EQ(text.slot(65), std::string(79, ' '));
  EXPECT_EQ(text.slot(66), "before");
  EXPECT_EQ(text.slot(67), std::string(79, '-'));
  EXPECT_EQ(text.slot(68), "last of page 1");
  EXPECT_EQ(text.slot(69), "first of page 2");
}

TEST(FormText, InsertIsRefusedWhenItWouldLoseText) {
  // The text slot before the end takes the move from C - 2; what it holds would be lost.
  FormText full = text_with(66, {{2, "top"}, {1399, "held"}, {1400, "last"}});
  EXPECT_FALSE(full.insert_line(2));
  EXPECT_EQ(full.slot(2), "top");
  EXPECT_EQ(full.slot(1399), "held");

  // With it blank, slot C - 2 moves into it and slot C keeps its text.
  FormText room = text_with(66, {{2, "top"}, {1398, "moves"}, {1400, "last"}});
  ASSERT_TRUE(room.insert_line(2));
  EXPECT_EQ(room.slot(3), "top");
  EXPECT_EQ(room.slot(1399), "moves");
  EXPECT_EQ(room.slot(1400), "last");

  // At slot C nothing moves: the blank line would take the place of its text.
  FormText at_end = text_with(66, {{1400, "last"}});
  EXPECT_FALSE(at_end.insert_line(1400));
  EXPECT_TRUE(text_with(66, {}).insert_line(1400));
}

TEST(FormText, DeletePullsTheLaterLinesUpOverSeparators) {
  FormText text = text_with(3, {{2, "A"}, {3, "B"}, {5, "C"}, {900, "Z"}});
  text.mark_separators();
  EXPECT_EQ(text.delete_line(3), "B");
  EXPECT_EQ(text.slot(3), "C");
  EXPECT_EQ(text.slot(4), std::string(79, '-'));
  EXPECT_EQ(text.slot(5), "");
  EXPECT_EQ(text.slot(899), "Z");
  EXPECT_EQ(text.slot(900), std::string(79, ' '));
}

TEST(FormText, AFileWithoutHeaderIsOnePageOfTextInTheOtherFileWay) {
  const std::string bytes = lines_file(10);
  const auto as_form = load_form_text(bytes, EditMode::print_form);
  ASSERT_TRUE(as_form);
  EXPECT_EQ(as_form->text.length(), 66);
  EXPECT_EQ(as_form->text.slot(2), "line 1");
  EXPECT_EQ(as_form->text.slot(11), "line 10");
  const auto as_text = load_form_text(bytes, EditMode::other_file);
  ASSERT_TRUE(as_text);
  // The first line's page length (none: 0) is under 10, so the capacity is 900, and the whole text
  // one page of it.
  EXPECT_EQ(as_text->text.length(), 900);
  FormText saved = as_text->text;
  EXPECT_EQ(form_file_bytes(saved, EditMode::other_file), bytes);
}

TEST(FormText, LinesPastTheCapacityAreTold) {
  const std::string header = "@, 79 , 66 , 6 \r\n";
  // 1399 lines fill slots 2 to 1400 less the 21 separators they pass.
  const auto fits = load_form_text(lines_file(1399 - 21, header), EditMode::print_form);
  ASSERT_TRUE(fits);
  EXPECT_FALSE(fits->lines_lost);
  EXPECT_EQ(fits->text.slot(1400), "line 1378");
  const auto over = load_form_text(lines_file(1380, header), EditMode::print_form);
  ASSERT_TRUE(over);
  EXPECT_TRUE(over->lines_lost);
  EXPECT_EQ(over->text.slot(1400), "line 1380");
}

TEST(FormText, ShortTextSpaceSendsTheRestToTheLastSlot) {
  // With a budget of 2010 bytes, the second line of 6 leaves under 2000 free.
  const auto read = load_form_text(lines_file(5, "@, 79 , 66 , 6 \r\n"), EditMode::print_form, 2010);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->lines_lost);
  EXPECT_EQ(read->text.slot(2), "line 1");
  EXPECT_EQ(read->text.slot(3), "line 2");
  EXPECT_EQ(read->text.slot(4), "");
  EXPECT_EQ(read->text.slot(1400), "line 5");
}

struct MoveCase {
  const char* name;
  EditingView from;
  int scan_code;
  EditingView to;
  MoveOutcome outcome;
};

const MoveCase move_cases[] = {
    {"UpInsideTheScreen", {10, 0}, scan::up, {9, 0}, {}},
    {"UpPastRowOne", {21, 20}, scan::up, {20, 19}, {false, true}},
    {"UpAtTheFirstLine", {2, 0}, scan::up, {2, 0}, {true, false}},
    {"DownInsideTheScreen", {10, 0}, scan::down, {11, 0}, {}},
    {"DownPastRowTwentyThree", {23, 0}, scan::down, {24, 1}, {false, true}},
    {"DownAtTheLastLine", {1400, 1380}, scan::down, {1400, 1378}, {true, true}},
    {"PageUp", {45, 40}, scan::page_up, {25, 20}, {false, true}},
    {"PageUpNearTheTop", {25, 19}, scan::page_up, {2, 0}, {true, true}},
    {"PageDown", {5, 0}, scan::page_down, {25, 20}, {false, true}},
    {"PageDownNearTheEnd", {1380, 1370}, scan::page_down, {1400, 1378}, {true, true}},
    {"Home", {30, 20}, scan::home, {21, 20}, {}},
    {"CtrlHome", {300, 280}, scan::ctrl_home, {1, 0}, {false, true}},
};

class EditingViewMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(EditingViewMoves, Move) {
  const MoveCase& c = GetParam();
  EditingView view = c.from;
  const MoveOutcome outcome = move_view(view, c.scan_code, 1400);
  EXPECT_EQ(view.current, c.to.current);
  EXPECT_EQ(view.top, c.to.top);
  EXPECT_EQ(outcome.at_edge, c.outcome.at_edge);
  EXPECT_EQ(outcome.redraw, c.outcome.redraw);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditingViewMoves, ::testing::ValuesIn(move_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kor9
