// Printing records through a print form: all records to the printer (F2),
// the chosen records to the printer (F3) or to an out file (F4), with the
// setup screen, the print controls, restarts, second copies and the exact
// bytes of the printer and of the out file.
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/scripted_printer.h"
#include "sort/sort_program.h"
#include "tests/scenario/fault_walk.h"
#include "tests/scenario/sort_fixture.h"

namespace kor9::testing {
namespace {

const std::vector<std::string> people = {
    person("SMITH", "Boston", "250"),
    person("JONES", "Austin", "1,500"),
    person("ADAMS", "Boston", "75"),
};

// Two lines a record on pages of three: each record fills its own page.
const std::string form = "@, 79 , 3 , 6 \r\n@NAME@ of @CITY@\r\n@AMOUNT@ of @?TOTAL AMOUNT@\r\n\x1a";

enum class Output { printer, out_file };

// What one record makes, with the line feed setting lf: the filling line
// ends in a CR on paper, in CR LF in an out file.
std::string page(const std::string& name, const std::string& city, const std::string& amount,
                 const std::string& total, const std::string& lf, Output output = Output::printer) {
  return name + " of " + city + lf + "\r" + amount + " of " + total + lf + "\r" + lf +
         (output == Output::printer ? "\r" : "\r\n");
}

std::string all_three(const std::string& lf, Output output = Output::printer) {
  return page("SMITH", "Boston", "250", "250.00", lf, output) +
         page("JONES", "Austin", "1,500", "1750.00", lf, output) +
         page("ADAMS", "Boston", "75", "1825.00", lf, output);
}

class SortPrintRunTest : public SortTest {
 protected:
  SortPrintRunTest() {
    put_people(people);
    machine.put_file('A', "FORM.FRM", form);
  }
  // The print form question answered with A:FORM.
  ScriptedMachine& print_form() { return machine.type("A").enter().press(8, erase).type("FORM").enter(); }
  // The polls between the printed lines find no key.
  ScriptedMachine& polls(int n) {
    for (int i = 0; i < n; ++i) machine.no_key();
    return machine;
  }
  // The printing setup screen of the printer actions: line feed, pause, go.
  ScriptedMachine& setup(bool line_feed = true) {
    if (line_feed) {
      machine.enter();
    } else {
      machine.press(Key(1, backspace_key)).type("n").enter();
    }
    return machine.enter().type("x");
  }
  // The out file question: drive A (its list may be empty), then the name.
  ScriptedMachine& out_file(const std::string& name, bool listed = false) {
    machine.type("A").enter();
    if (!listed) machine.type("x");  // "File(s) not found on this diskette - "
    return machine.press(8, erase).type(name).enter();
  }
  // Erases the name a prompt starts from.
  const Key erase = Key(1, backspace_key);
};

TEST_F(SortPrintRunTest, AllRecordsToThePrinterAndASecondCopy) {
  choose_people(2);
  print_form();
  setup();
  polls(9);
  machine.type("y").enter();  // a second copy, the same setup again
  setup();
  polls(9);
  machine.type("n").enter();
  run();
  const auto& runs = machine.printer().runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], all_three("\n"));
  EXPECT_EQ(runs[1], all_three("\n"));
  // The printer is told the form's page length (labels are cut by it).
  EXPECT_EQ(machine.printer().run_form_lines(), (std::vector<int>{3, 3}));
  EXPECT_FALSE(machine.printer().is_open());
  EXPECT_EQ(text_at(16, 10), "What drive is the Data file Stored?  .:");
}

// A print queue takes the run as it ends and may refuse it then: the run
// tells the printer's error, counts no record as printed and gives no end
// signal.
TEST_F(SortPrintRunTest, ARunThePrinterRefusesAtItsEndIsNotCountedPrinted) {
  machine.printer().fail_next(ScriptedPrinter::Step::close, dos::device_fault);
  choose_people(2);
  print_form();
  setup();
  polls(9);
  std::string message, count;
  machine.then([&] {
    message = text_at(25, 1);
    count = text_at(14, 10);
  });
  machine.type("x");
  run();
  EXPECT_EQ(message, "Printer is not on line. Please correct and Press any key to continue");
  EXPECT_EQ(count, " 0     Records have been printed.");
  for (const Tone& tone : machine.tones()) EXPECT_NE(tone.hz, 4600);
  EXPECT_EQ(text_at(16, 10), "What drive is the Data file Stored?  .:");
}

TEST_F(SortPrintRunTest, TheSetupScreenAndTheEndOfTheRun) {
  choose_people(2);
  print_form();
  machine.enter();  // line feed
  run();

  EXPECT_EQ(text_at(10, 8), "Linefeed? y/n   y     Pause at the end of each page? y/n n");
  machine.type("x");
}

TEST_F(SortPrintRunTest, ChosenRecordsToAnOutFileWithoutLineFeed) {
  choose_people(4);
  out_file("LETTERS");
  print_form();
  criteria("", {}, {});
  machine.type("x");  // the setup screen
  polls(9);
  run();
  EXPECT_EQ(text_at(16, 12), "Through printing! Press any key to continue -");
  // The end signal: up from 100 Hz by 500, then down from 1000 Hz by 100.
  const std::vector<Tone> end_signal = {{100, 2},  {600, 2},  {1100, 2}, {1600, 2}, {2100, 2},
                                        {2600, 2}, {3100, 2}, {3600, 2}, {4100, 2}, {4600, 2},
                                        {1000, 2}, {900, 2},  {800, 2},  {700, 2},  {600, 2},
                                        {500, 2},  {400, 2},  {300, 2},  {200, 2}};
  const std::vector<Tone>& tones = machine.tones();
  ASSERT_GE(tones.size(), end_signal.size());
  EXPECT_EQ(std::vector<Tone>(tones.end() - static_cast<std::ptrdiff_t>(end_signal.size()), tones.end()),
            end_signal);
  EXPECT_EQ(machine.file('A', "LETTERS.out"), all_three("", Output::out_file) + "\x1a");
  EXPECT_TRUE(machine.printer().runs().empty());
}

TEST_F(SortPrintRunTest, AnOutFileAfterAPrinterRunTakesItsLineFeed) {
  choose_people(2);
  print_form();
  setup();
  polls(9);
  machine.type("n").enter();  // no second copy
  machine.type("A").enter().press(8, erase).type("PEOPLE").enter().function(4);
  out_file("LETTERS");
  print_form();
  criteria("", {}, {});
  machine.type("x");
  polls(9);
  machine.type("x");
  run();
  EXPECT_EQ(machine.file('A', "LETTERS.out"), all_three("\n", Output::out_file) + "\x1a");
}

TEST_F(SortPrintRunTest, RestartWritesTheRecordsAgainAfterWhatWasWritten) {
  choose_people(4);
  out_file("LETTERS");
  print_form();
  criteria("", {}, {});
  machine.type("x");
  polls(4).function(3).type("x");  // F3 before the second record's first line, a key to go on
  machine.type("x");               // the setup screen again
  polls(9);
  run();
  EXPECT_EQ(machine.file('A', "LETTERS.out"), page("SMITH", "Boston", "250", "250.00", "", Output::out_file) +
                                                  "JONES of Austin\r" + all_three("", Output::out_file) +
                                                  "\x1a");
}

TEST_F(SortPrintRunTest, AnExistingOutFileAnsweredNoIsLeftAsItWas) {
  machine.put_file('A', "OLD.OUT", "earlier\r\x1a");
  choose_people(4);
  out_file("OLD", true);
  machine.type("n").enter();  // Replace it? n
  run();
  EXPECT_EQ(machine.file('A', "OLD.OUT"), "earlier\r\x1a");
  EXPECT_EQ(text_at(17, 10), "On what drive is the Out File to be stored? .:");
  EXPECT_TRUE(heard(444, 2));
}

TEST_F(SortPrintRunTest, ACancelledRunLeavesTheEarlierOutFileAndANewNameNoFile) {
  machine.put_file('A', "OLD.OUT", "earlier\r\x1a");
  choose_people(4);
  out_file("OLD", true);
  machine.type("y").enter().type("y").enter();  // replace it, sure
  print_form();
  criteria("", {}, {});
  machine.type("x");
  polls(3).function(1).type("y").enter();  // cancel before the second record
  machine.type("A").enter().press(8, erase).type("PEOPLE").enter().function(4);
  out_file("NEW", true);
  print_form();
  criteria("", {}, {});
  machine.type("x");
  polls(1).function(1).type("y").enter();
  run();
  EXPECT_EQ(machine.file('A', "OLD.OUT"), "earlier\r\x1a");
  EXPECT_FALSE(machine.disk().exists('A', "NEW.OUT"));
  // Both runs came to the cancel question.
  EXPECT_EQ(std::count(machine.tones().begin(), machine.tones().end(), Tone{888, 8}), 2);
  EXPECT_EQ(text_at(16, 10), "What drive is the Data file Stored?  .:");
}

TEST_F(SortPrintRunTest, AFieldTheDataFileDoesNotHaveIsAMismatch) {
  machine.put_file('A', "FORM.FRM", "@, 79 , 3 , 6 \r\nDear @NAME@ from @TOWN@\r\n\x1a");
  choose_people(2);
  print_form();
  setup();
  run();
  EXPECT_EQ(text_at(12, 10), "DATA FIELDS OF DATA FILE AND PRINT FORM DO NOT MATCH!");
  EXPECT_EQ(text_at(13, 10), "@TOWN@");
  EXPECT_EQ(text_at(14, 10), "Press any key to select new data file and print form");
  EXPECT_TRUE(heard(777, 2) && heard(444, 3));
  EXPECT_EQ(machine.printer().bytes(), "");
}

TEST_F(SortPrintRunTest, PrintControlsPauseAndCancelRefused) {
  choose_people(3);
  print_form();
  criteria("", {}, {});
  setup();
  polls(1).function(2);                   // pause before the second line
  machine.type("x");                      // go on
  machine.function(1).type("n").enter();  // cancel? n, before the third line
  polls(6);
  machine.type("n").enter();
  run();
  EXPECT_EQ(machine.printer().bytes(), all_three("\n"));
  EXPECT_TRUE(heard(888, 8));
}

// The out file under a failing file operation at each step of the run (the
// questions before it are the happy path): an earlier LETTERS.OUT is either
// as it was or the new letters, never a part, and no temporary file stays.
FaultWalk writing_an_out_file() {
  return {{{'A', "LETTERS.OUT"}},
          [](ScriptedMachine& m) {
            m.put_file('A', "PEOPLE.dsp", write_display_screen(people_screen));
            m.put_file('A', "PEOPLE.ADA", data_file_bytes("PEOPLE", people_length, people));
            m.put_file('A', "FORM.FRM", form);
            m.put_file('A', "LETTERS.OUT", "earlier\r\x1a");
          },
          [](ScriptedMachine& m, const std::function<void()>& start_faults) {
            const Key erase(1, backspace_key);
            m.type("A").enter().type("PEOPLE").enter().function(4);
            m.type("A").enter().press(8, erase).type("LETTERS").enter();
            m.type("y").enter().type("y").enter();  // replace it, sure
            m.type("A").enter().press(8, erase).type("FORM").enter();
            m.enter().enter().type("n").enter().enter().type("n").enter().type("x");
            m.type("n").enter().type("x").type("n").enter();  // no criteria
            m.then(start_faults);
            m.type("x");  // the setup screen
            for (int i = 0; i < 9; ++i) m.no_key();
            m.type("x");  // "Through printing!"
            SortProgram program(m);
            try {
              run_data_file_screen(program);
            } catch (const ProgramSwitched&) {
              // A fault sent the script's later keys to the data file screen,
              // whose empty answer starts the main program.
            }
          },
          [](DosStatus error) { return sort_error_message(error).value_or(""); },
          nullptr};
}

TEST(SortPrintRunFaults, TheOutFileStaysWholeAtEveryFailingOperation) {
  EXPECT_GT(walk_faults(writing_an_out_file(), dos::disk_full, FaultPlan::Repeat::once), 0);
  EXPECT_GT(walk_faults(writing_an_out_file(), dos::write_protected, FaultPlan::Repeat::from_then_on), 0);
}

// During a run the keyboard is looked at every 10 ms of run time, not at
// every line: with lines of 1 ms, a control key pressed just after a look
// is obeyed some lines later, and within 50 ms.
class PacedPrintRunTest : public SortPrintRunTest {
 protected:
  static constexpr int records = 40;

  PacedPrintRunTest() {
    put_people(std::vector<std::string>(records, person("SMITH", "Boston", "1")));
    machine.run_time_per_read_ms = 1;
    choose_people(2);
    print_form();
    setup();
    machine.no_key();  // the first look, at the first line
  }
  // The lines of a run written so far.
  static std::size_t lines(const std::string& run) { return std::count(run.begin(), run.end(), '\r'); }
  static std::size_t letters(const std::string& run) {
    std::size_t n = 0;
    for (std::size_t at = run.find("SMITH"); at != std::string::npos; at = run.find("SMITH", at + 1)) ++n;
    return n;
  }
  // The lines written when the program next waits for a key.
  std::size_t& lines_at_next_wait() {
    machine.then([this] { lines_at_wait_ = lines(machine.printer().bytes()); });
    return lines_at_wait_;
  }

  std::size_t lines_at_wait_ = 0;
};

TEST_F(PacedPrintRunTest, F2PausesARunWithin50Ms) {
  machine.function(2);
  const std::size_t& at_pause = lines_at_next_wait();
  machine.type("x");  // go on
  run();
  EXPECT_GT(at_pause, 1u);
  EXPECT_LE(at_pause, 50u);
  EXPECT_TRUE(heard(888, 8));
  ASSERT_EQ(machine.printer().runs().size(), 1u);
  EXPECT_EQ(letters(machine.printer().runs()[0]), std::size_t{records});
  EXPECT_EQ(text_at(16, 12), "Through printing!  Would you like a second copy? Y/N .");
}

TEST_F(PacedPrintRunTest, F1CancelsARunWithin50Ms) {
  machine.function(1).type("y").enter();
  run();
  const std::size_t printed = lines(machine.printer().bytes());
  EXPECT_GT(printed, 1u);
  EXPECT_LE(printed, 50u);
  EXPECT_EQ(text_at(16, 10), "What drive is the Data file Stored?  .:");
}

TEST_F(PacedPrintRunTest, F3RestartsARunWithin50Ms) {
  machine.function(3);
  const std::size_t& at_restart = lines_at_next_wait();
  machine.type("x");  // a key to restart
  setup();
  run();
  EXPECT_GT(at_restart, 1u);
  EXPECT_LE(at_restart, 50u);
  ASSERT_EQ(machine.printer().runs().size(), 2u);
  EXPECT_EQ(letters(machine.printer().runs()[1]), std::size_t{records});
}

}  // namespace
}  // namespace kor9::testing
