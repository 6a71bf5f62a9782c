// Printing a print form from the designer's second menu: the questions, the
// first page, the pauses and the bytes the printer receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scripted_printer.h"
#include "tests/scenario/designer_fixture.h"

namespace kor9::testing {
namespace {

std::string form_file(const std::string& header, const std::vector<std::string>& lines) {
  std::string bytes = header + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes + '\x1a';
}

std::string repeated(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

class FormPrintingTest : public DesignerTest {
 protected:
  // From the first menu to the name question of the form on drive C.
  void choose(const std::string& name) {
    machine.function(2).function(5);
    choose_again(name);
  }
  // The drive and the name, asked again after each run.
  void choose_again(const std::string& name) {
    answer("c");
    answer(name);
  }
  // The answers after the name: line feed, first page, pause; then the key
  // that starts the printing.
  void options(const std::string& line_feed, const std::string& page, const std::string& pause) {
    replace_preset(line_feed);
    replace_preset(page);
    replace_preset(pause);
    machine.type("x");
  }
  // An answer in place of the one the field starts with; empty keeps that.
  void replace_preset(const std::string& text) {
    if (!text.empty()) machine.press(Key(1, backspace_key));
    answer(text);
  }
  std::string printed() { return machine.printer().bytes(); }
};

TEST_F(FormPrintingTest, TheQuestionsAndTheFormList) {
  machine.put_file('C', "LETTER.FRM", form_file("@, 79 , 66 , 6 ", {"Dear @NAME@,"}));
  choose("LETTER");
  answer("");
  answer("");
  answer("");
  run();
  EXPECT_EQ(row(14), row_with(10, "Print a Print Form to LPT1 "));
  EXPECT_EQ(row(25), row_with(2, "F1: Print Form Editor/Creator Menu"));
  EXPECT_EQ(text_at(16, 10, 40), "What drive is the Print Form Stored?  c:");
  EXPECT_EQ(row(1), row_with(10, "Print Form Files on drive c:"));  // as typed
  EXPECT_EQ(text_at(2, 1, 12), "LETTER  .FRM");
  EXPECT_EQ(text_at(18, 10, 26), "Name of Print Form File   ");
  EXPECT_EQ(text_at(18, 36, 6), "LETTER");
  EXPECT_EQ(text_at(20, 10, 15), "Linefeed? y/n y");
  EXPECT_EQ(text_at(20, 30, 25), "Begin printing at page  1");
  EXPECT_EQ(text_at(21, 10, 36), "Pause at the end of each page? y/n n");
  EXPECT_EQ(text_at(23, 10, 45), "Press any key when printer is ready to print ");
  EXPECT_EQ(machine.screen().cursor_row(), 23);
  EXPECT_EQ(machine.screen().cursor_column(), 8);
  EXPECT_TRUE(machine.printer().runs().empty());
}

TEST_F(FormPrintingTest, ThreeLinesOnAPageOf66WithAndWithoutLineFeed) {
  machine.put_file('C', "LETTER.FRM", form_file("@, 79 , 66 , 6 ", {"Dear @NAME@,", "", "Yours"}));
  choose("LETTER");
  options("y", "", "n");
  machine.press(3, Key{});  // the poll before each line finds no key
  answer("c");
  answer("");  // the name given last time is offered
  options("n", "", "n");
  run();
  const auto& runs = machine.printer().runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], "Dear @NAME@,\n\r\n\rYours\n\r" + repeated("\n\r", 63));
  EXPECT_EQ(runs[1], "Dear @NAME@,\r\rYours\r" + repeated("\r", 63));
  // The printer is told the form's page length (labels are cut by it).
  EXPECT_EQ(machine.printer().run_form_lines(), (std::vector<int>{66, 66}));
  EXPECT_EQ(text_at(16, 10, 29), "What drive is the Print Form ");
}

TEST_F(FormPrintingTest, StartAtPageTwoAndEightLinesPerInch) {
  std::vector<std::string> lines(65, "page one");
  lines.push_back("");
  lines.push_back("page two");
  machine.put_file('C', "TWO.FRM", form_file("@, 79 , 66 , 8 ", lines));
  choose("TWO");
  options("n", "2", "n");
  run();
  EXPECT_EQ(printed(),
            "\x1b"
            "0"
            "page two\r" +
                repeated("\r", 65));
}

TEST_F(FormPrintingTest, PageZeroIsRefused) {
  machine.put_file('C', "LETTER.FRM", form_file("@, 79 , 66 , 6 ", {"a"}));
  choose("LETTER");
  answer("");
  replace_preset("0");
  run();
  EXPECT_EQ((std::vector<Tone>(machine.tones().end() - 2, machine.tones().end())),
            (std::vector<Tone>{{444, 2}, {222, 4}}));
  EXPECT_EQ(text_at(21, 10, 10), std::string(10, ' '));  // the pause question is not asked yet
}

TEST_F(FormPrintingTest, PausesComeAfterPrintedPagesOnly) {
  // Pages of 3 lines: page 1 is skipped, the pause comes after page 2 only.
  machine.put_file('C', "PAGES.FRM", form_file("@, 79 , 3 , 6 ", {"a", "b", "", "c", "d", "", "e"}));
  choose("PAGES");
  options("n", "2", "y");
  machine.press(6, Key{});  // the polls before the first six lines find no key
  run();
  EXPECT_EQ(row(22), row_with(10, "PAUSE IN PRINTING - Press any key to continue printing "));
  EXPECT_EQ((std::vector<Tone>(machine.tones().end() - 2, machine.tones().end())),
            (std::vector<Tone>{{622, 2}, {222, 3}}));
  EXPECT_EQ(printed(), "c\rd\r\r");
}

TEST_F(FormPrintingTest, F1WhilePrintingStopsTheRunAndF2Pauses) {
  machine.put_file('C', "LETTER.FRM", form_file("@, 79 , 66 , 6 ", {"a", "b", "c"}));
  choose("LETTER");
  options("n", "", "n");
  machine.press(Key{}).function(2).type("x").function(1);
  run();
  EXPECT_EQ(printed(), "a\rb\r");
  EXPECT_FALSE(machine.printer().is_open());
  EXPECT_EQ(text_at(16, 10, 29), "What drive is the Print Form ");
}

// The keyboard is looked at every 10 ms of the run, not at every line: with
// lines of 1 ms, F2 and F1 are obeyed some lines after they are pressed, and
// within 50 ms.
TEST_F(FormPrintingTest, KeysDuringARunAreLookedForEvery10MsOfRunTime) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 60; ++i) lines.push_back("line " + std::to_string(i));
  machine.put_file('C', "LONG.FRM", form_file("@, 79 , 66 , 6 ", lines));
  machine.run_time_per_read_ms = 1;
  choose("LONG");
  options("n", "", "n");
  machine.no_key().function(2);  // the first look finds no key, the next F2
  std::size_t at_pause = 0;
  const auto lines_printed = [&] {
    const std::string bytes = printed();
    return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
  };
  machine.then([&] { at_pause = lines_printed(); });
  machine.type("x").function(1);  // go on; F1 at the next look
  run();
  const std::size_t printed_lines = lines_printed();
  EXPECT_GT(at_pause, 1u);
  EXPECT_LE(at_pause, 50u);
  EXPECT_GT(printed_lines - at_pause, 1u);
  EXPECT_LE(printed_lines - at_pause, 50u);
  EXPECT_LT(printed_lines, 60u);
  EXPECT_EQ(text_at(16, 10, 29), "What drive is the Print Form ");
}

TEST_F(FormPrintingTest, APrinterFaultIsRetriedUntilItsMessageIsAnsweredWithF1) {
  machine.put_file('C', "LETTER.FRM", form_file("@, 79 , 2 , 6 ", {"a"}));
  machine.printer().fail_next(ScriptedPrinter::Step::write, dos::out_of_paper, 2);
  choose("LETTER");
  options("n", "", "n");
  machine.press(Key{});  // the poll before the line
  machine.type("x");     // the first message: the line goes again
  machine.function(1);   // the second: the run is given up and the form opened again
  run();
  EXPECT_EQ(printed(), "");
  EXPECT_EQ(text_at(20, 10, 14), "Linefeed? y/n ");
  const std::vector<Tone> error_tones{{555, 3}, {222, 5}};
  EXPECT_EQ(std::count(machine.tones().begin(), machine.tones().end(), error_tones[0]), 2);
}

TEST_F(FormPrintingTest, APrinterThatCannotBeOpenedAsksThePauseAgain) {
  machine.put_file('C', "LETTER.FRM", form_file("@, 79 , 2 , 6 ", {"a"}));
  machine.printer().fail_next(ScriptedPrinter::Step::open, dos::device_unavailable);
  choose("LETTER");
  options("n", "", "n");
  machine.type("x");  // answers the message
  run();
  EXPECT_EQ(machine.tones().back(), (Tone{444, 7}));
  EXPECT_EQ(machine.screen().cursor_row(), 21);
}

TEST_F(FormPrintingTest, AFormWithABadHeaderStartsAgainWithoutAMessage) {
  machine.put_file('C', "WIDE.FRM", form_file("@, 80 , 66 , 6 ", {"a"}));
  choose("WIDE");
  run();
  EXPECT_EQ(text_at(16, 10, 29), "What drive is the Print Form ");
  EXPECT_EQ(row(25), row_with(2, "F1: Print Form Editor/Creator Menu"));
}

}  // namespace
}  // namespace kor9::testing
