#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "sort/print_form_interpreter.h"

namespace kor9 {
namespace {

// The host of a print run in memory: the output's bytes, the screen effects
// as events, polls and write failures as scripted.
class RecordingHost : public PrintHost {
 public:
  PrintFormText form;
  std::string out;
  std::deque<PrintControl> controls;   // what the next polls find; then none
  std::deque<DosStatus> write_errors;  // the next writes fail with these
  DosStatus reopen_error = dos::ok;
  int reopens = 0;
  int polls = 0;
  std::vector<std::size_t> pauses;  // the lines written when each page pause came
  std::vector<std::string> pause_texts;
  std::vector<int> shown_counts;
  std::string mismatch_text;
  DateTime clock{1985, 3, 15, 13, 30, 0};

  DosStatus write(std::string_view bytes) override {
    if (!write_errors.empty()) {
      const DosStatus error = write_errors.front();
      write_errors.pop_front();
      if (error != dos::ok) return error;
    }
    out += bytes;
    return dos::ok;
  }
  PrintControl poll() override {
    ++polls;
    if (controls.empty()) return PrintControl::none;
    const PrintControl c = controls.front();
    controls.pop_front();
    return c;
  }
  void page_pause() override { pauses.push_back(lines()); }
  void pause_with_text(std::string_view text) override {
    pause_texts.emplace_back(text);
    page_pause();
  }
  void show_records_printed(int count) override { shown_counts.push_back(count); }
  void mismatch(std::string_view marked) override { mismatch_text = marked; }
  DosStatus reopen_form(const PrintFormText*& f) override {
    ++reopens;
    f = &form;
    return reopen_error;
  }
  DateTime now() override { return clock; }

  // Lines so far: each ends with a carriage return.
  std::size_t lines() const { return static_cast<std::size_t>(std::count(out.begin(), out.end(), '\r')); }
};

const std::vector<ScreenField> fields = {
    {"LAST NAME", 1, 1, 10}, {"NAME", 2, 1, 8},  {"AMOUNT", 3, 1, 8}, {"DEPT", 4, 1, 4},
    {"NOTES", 5, 1, 20},     {"DEBIT", 6, 1, 6}, {"CREDIT", 7, 1, 6}, {"NOTE", 8, 1, 0},
};

// A record of the fields above, each value padded to its width.
std::vector<std::string> record(std::vector<std::string> values) {
  values.resize(fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    values[i].resize(static_cast<std::size_t>(fields[i].width), ' ');
  return values;
}

std::vector<std::string> smith() {
  return record({"Smith", "John", "1,234.5", "A", "wide notes", "100", "30"});
}

PrintFormText form_text(const std::string& header, const std::vector<std::string>& lines) {
  std::string bytes = header + "\r\n";
  for (const std::string& line : lines) bytes += line + "\r\n";
  bytes += '\x1a';
  const auto form = read_print_form_text(bytes);
  EXPECT_TRUE(form) << form.reason;
  return form ? *form : PrintFormText{};
}

PrintRunSettings with_pause() {
  PrintRunSettings s;
  s.page_pause = true;
  return s;
}

PrintRunSettings to_out_file() {
  PrintRunSettings s;
  s.to_out_file = true;
  return s;
}

struct PrintRun {
  RecordingHost host;
  StepEnd last = StepEnd::done;
};

// Prints the records as a print run does: every record, then the final pass
// when a pass is left in progress.
void print(PrintRun& run, const PrintFormText& form, std::vector<std::vector<std::string>> records,
           PrintRunSettings settings = {}) {
  run.host.form = form;
  PrintFormInterpreter interpreter(run.host, fields, std::move(settings));
  interpreter.reset_run();
  for (auto& values : records) {
    run.last = interpreter.print_step(values);
    if (run.last != StepEnd::done) return;
  }
  if (interpreter.form_in_progress() && !records.empty()) run.last = interpreter.final_step(records.back());
}

// One form line through one record on pages of two lines to the printer:
// the line, its CR and the one feed line that fills the page.
std::string one_line(const std::string& header, const std::string& line, std::vector<std::string> values,
                     DateTime clock = {1985, 3, 15, 13, 30, 0}) {
  PrintRun run;
  run.host.clock = clock;
  print(run, form_text(header, {line}), {std::move(values)});
  EXPECT_EQ(run.last, StepEnd::done);
  const std::string feed = "\r\r";
  if (run.host.out.size() < feed.size() || !run.host.out.ends_with(feed)) return "unfed: " + run.host.out;
  return run.host.out.substr(0, run.host.out.size() - feed.size());
}

struct LineCase {
  const char* line;
  const char* printed;
};

TEST(PrintFormInterpreter, ReferencesAndDirectivesInALine) {
  const LineCase cases[] = {
      {"Dear @NAME@,", "Dear John,"},
      {"@?FULLON@Dear @NAME@,", "Dear John    ,"},
      {"@?FULLON@@NAME@|@?FULLOFF@@NAME@|@?FULLON@@NAME@|", "John    |John|John    |"},
      {"@NAM@", "Smith"},  // no field is NAM: the first whose name holds it
      {"Total: @?TOTAL AMOUNT   ", "Total: 1234.50"},
      {"@?DOLLAROFF@@?TOTAL AMOUNT@ @?DOLLARON@@?TOTAL AMOUNT@", "1234.5 1234.50"},
      {"@?DATE@", "03-15-1985"},
      {"@?TIME@", "1:30:PM"},
      {"@?COUNT@ @?COUNT@", "1 2"},
      {"@?SUBTOTALON+DEBIT@ @?SUBTOTALON-CREDIT@ @?SUBTOTALON@", "  70.00"},
      {"[@?TOTAL NOTES@][@?SUBTOTAL NOTES@]", "[][]"},
      {"[@?SUBTOTAL DEBIT@]", "[100.00]"},
      {"@?PAGE@ @?RECORDS@ @?SUBRECORDS@", "1 1 1"},
      {"a@?TOPOF@b", "a\fb"},
      {"[@NOTE@]", "[]"},                   // a label field has no value
      {"   @?FULLON@   ", ""},              // a line of blanks only goes out empty
      {"@NOTES@ ends", "wide notes ends"},  // trailing blanks of the value go
      {"no reference here", "no reference here"},
      {"@?TOTAL ?DOLLAROFF@@?TOTAL AMOUNT@", "1234.5"},  // not a field: the rest is a directive
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(one_line("@, 79 , 2 , 6 ", c.line, smith()), c.printed) << c.line;
  }
}

TEST(PrintFormInterpreter, ValuesAreNotSearchedForMarkersAgain) {
  EXPECT_EQ(one_line("@, 79 , 2 , 6 ", "@NAME@ and @NAME@", record({"", "J@hn"})), "J@hn and J@hn");
  // An all-blank value keeps one blank.
  EXPECT_EQ(one_line("@, 79 , 2 , 6 ", "[@NAME@]", record({})), "[ ]");
}

TEST(PrintFormInterpreter, TimeOfTheMorningKeepsTwoDigits) {
  EXPECT_EQ(one_line("@, 79 , 2 , 6 ", "@?TIME@", smith(), {1985, 3, 15, 9, 5, 0}), "09:05:AM");
}

TEST(PrintFormInterpreter, MarkersOfSeveralCharactersAndTheEmptyMarker) {
  EXPECT_EQ(one_line("##, 79 , 2 , 6 ", "Dear ##NAME##, @NAME@", smith()), "Dear John, @NAME@");
  // An empty marker is read as "@", so the search always has something to find.
  EXPECT_EQ(one_line(", 79 , 2 , 6 ", "Dear @NAME@", smith()), "Dear John");
}

TEST(PrintFormInterpreter, AReferenceThatIsNeitherFieldNorDirectiveIsAMismatch) {
  const LineCase cases[] = {
      {"Dear @NOSUCH@,", "@NOSUCH@"},
      {"@?TOTAL NOSUCH@", "@NOSUCH@"},
      {"@?BREAKON NOSUCH@", "@NOSUCH@"},
      {"@?SUBTOTALON+NOSUCH@", "@NOSUCH@"},
      {"@?time@", "@?time@"},  // directive words are capitals
  };
  for (const LineCase& c : cases) {
    PrintRun run;
    print(run, form_text("@, 79 , 2 , 6 ", {"first line", c.line}), {smith()});
    EXPECT_EQ(run.last, StepEnd::end_run) << c.line;
    EXPECT_EQ(run.host.mismatch_text, c.printed) << c.line;
    EXPECT_EQ(run.host.out, "first line\r") << c.line;
  }
}

TEST(PrintFormInterpreter, PagesAreFilledAndPausedAtTheirEnd) {
  struct PageCase {
    int form_lines;
    std::size_t lines_written;
    std::vector<std::size_t> pauses;
  };
  const PageCase cases[] = {
      {100, 132, {65, 132}},  // full after line 65, then 35 lines and 32 feeds
      {10, 66, {66}},         // 56 feeds and one pause, at the end
  };
  for (const PageCase& c : cases) {
    PrintRun run;
    print(run,
          form_text("@, 79 , 66 , 6 ", std::vector<std::string>(static_cast<std::size_t>(c.form_lines), "x")),
          {smith()}, with_pause());
    EXPECT_EQ(run.host.lines(), c.lines_written) << c.form_lines;
    EXPECT_EQ(run.host.pauses, c.pauses) << c.form_lines;
  }
}

TEST(PrintFormInterpreter, ShortPagesToThePrinterAndToAnOutFile) {
  const auto form = form_text("@, 79 , 5 , 6 ", {"a", "b", "c"});
  PrintRun printer;
  print(printer, form, {smith(), smith()});
  // On paper a filling line moves the paper one line, as a form line does.
  EXPECT_EQ(printer.host.out, "a\rb\rc\r\r\ra\rb\rc\r\r\r");
  PrintRun out_file;
  print(out_file, form, {smith(), smith()}, to_out_file());
  EXPECT_EQ(out_file.host.out, "a\rb\rc\r\r\n\r\na\rb\rc\r\r\n\r\n");

  const auto unreturned = form_text("@, 79 , 5 , 6 ", {"a", "b", "c@?NORET@"});
  PrintRun unreturned_out_file;
  print(unreturned_out_file, unreturned, {smith(), smith()}, to_out_file());
  EXPECT_EQ(unreturned_out_file.host.out, "a\rb\rca\rb\rc");
  // To the printer the page is still fed: the line without its end counts no line.
  PrintRun fed;
  print(fed, unreturned, {smith()});
  EXPECT_EQ(fed.host.out, "a\rb\rc\r\r\r");
}

TEST(PrintFormInterpreter, LineFeedAndPrinterSetUpText) {
  struct SetUpCase {
    bool to_out_file;
    const char* page;
  };
  const SetUpCase cases[] = {
      // On paper the set-up text moves nothing and every line one line.
      {false,
       "\x1b"
       "0John\n\r\n\r\n\r"},
      // An out file keeps CR LF after the set-up text and the filling lines.
      {true,
       "\x1b"
       "0\r\nJohn\n\r\n\r\n\n\r\n"},
  };
  for (const SetUpCase& c : cases) {
    PrintRun run;
    PrintRunSettings settings;
    settings.line_feed = "\n";
    settings.to_out_file = c.to_out_file;
    settings.printer_setup =
        "\x1b"
        "0";
    print(run, form_text("@, 79 , 3 , 8 ", {"@NAME@"}), {smith(), smith()}, settings);
    EXPECT_EQ(run.host.out, std::string(c.page) + c.page) << c.to_out_file;
    EXPECT_EQ(run.host.reopens, 2);  // the form is opened again at every pass
  }
}

TEST(PrintFormInterpreter, APageOfOneLineIsNeverFilled) {
  PrintRun run;
  print(run, form_text("@, 79 , 1 , 6 ", {"a", "b"}), {smith(), smith()}, with_pause());
  EXPECT_EQ(run.last, StepEnd::done);
  EXPECT_EQ(run.host.out, "a\rb\ra\rb\r");
  EXPECT_EQ(run.host.pauses.size(), 6u);  // after every line and at the end of each pass
}

std::vector<std::string> named(const std::string& name, const std::string& amount,
                               const std::string& dept = "") {
  return record({"", name, amount, dept});
}

TEST(PrintFormInterpreter, LabelBlocksTakeOneRecordEach) {
  PrintRun run;
  std::vector<std::vector<std::string>> records;
  for (int i = 1; i <= 7; ++i) records.push_back(named("R" + std::to_string(i), "1"));
  print(run, form_text("@, 79 , 6 , 6 ", {"@NAME@", "@?NEXT@", "@NAME@", "@?NEXT@", "@NAME@"}), records);
  EXPECT_EQ(run.host.out,
            "R1\r\rR2\r\rR3\r\r"
            "R4\r\rR5\r\rR6\r\r"
            "R7\r\r\r\r\r\r");  // the final pass leaves the last two blocks empty
  EXPECT_EQ(run.host.shown_counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(PrintFormInterpreter, GroupsPrintTheirSubtotalsAndCounts) {
  PrintRun run;
  const std::string detail = "@NAME@ @AMOUNT@@?NEXT@";
  print(run,
        form_text("@, 79 , 8 , 6 ", {"@?BREAKON DEPT@Dept @DEPT@", detail, detail, detail, detail,
                                     "Sum @?SUBTOTAL AMOUNT@ n @?SUBRECORDS@ of @?TOTAL AMOUNT@"}),
        {named("Ann", "10", "A"), named("Bob", "20", "A"), named("Cy", "5", "B"), named("Di", "7", "B")});
  EXPECT_EQ(run.host.out,
            "Dept A\rAnn 10\rBob 20\r\r\rSum 30.00 n 2 of 30.00\r\r\r"
            "Dept B\rCy 5\rDi 7\r\r\rSum 12.00 n 2 of 42.00\r\r\r");
}

TEST(PrintFormInterpreter, SkipAllCountsTheRecordsAndPrintsTheTotalAtTheEnd) {
  PrintRun run;
  print(run, form_text("@, 79 , 4 , 6 ", {"First @NAME@", "@?SKIPALL@", "Total @?TOTAL AMOUNT@"}),
        {named("Ann", "1"), named("Bob", "2"), named("Cy", "3")});
  EXPECT_EQ(run.host.out, "First Ann\r\rTotal 6.00\r\r");
  EXPECT_EQ(run.host.shown_counts, (std::vector<int>{1, 2, 3}));
}

TEST(PrintFormInterpreter, ThePauseDirectiveShowsItsText) {
  PrintRun run;
  print(run, form_text("@, 79 , 2 , 6 ", {"a@?PAUSE change paper@b"}), {smith()});
  EXPECT_EQ(run.host.out, "ab\r\r");
  EXPECT_EQ(run.host.pause_texts, (std::vector<std::string>{" change paper"}));
}

TEST(PrintFormInterpreter, NewPageCountsThePageFullAfterItsLine) {
  PrintRun run;
  print(run, form_text("@, 79 , 4 , 6 ", {"a@?NEWPAGE@", "b @?PAGE@"}), {smith()}, with_pause());
  // The line after it is the last of its page, so the pass ends with the page full: no feed.
  EXPECT_EQ(run.host.out, "a\rb 2\r");
  EXPECT_EQ(run.host.pauses, (std::vector<std::size_t>{1, 2}));
}

TEST(PrintFormInterpreter, PrintControlsBetweenLines) {
  const auto form = form_text("@, 79 , 3 , 6 ", {"a", "b"});
  PrintRun restart;
  restart.host.controls = {PrintControl::none, PrintControl::restart};
  print(restart, form, {smith()});
  EXPECT_EQ(restart.last, StepEnd::restart);
  EXPECT_EQ(restart.host.out, "a\r");

  PrintRun cancel;
  cancel.host.controls = {PrintControl::cancel};
  print(cancel, form, {smith()});
  EXPECT_EQ(cancel.last, StepEnd::end_run);
  EXPECT_EQ(cancel.host.out, "");

  PrintRun paused;
  paused.host.controls = {PrintControl::paused, PrintControl::none};
  print(paused, form, {smith()});
  EXPECT_EQ(paused.last, StepEnd::done);
  EXPECT_EQ(paused.host.out, "a\rb\r\r");
}

TEST(PrintFormInterpreter, AFailedLineIsSentAgainAfterThePoll) {
  PrintRun run;
  run.host.write_errors = {dos::ok, dos::device_fault,
                           dos::out_of_paper};  // the second line meets a fault, then no paper
  print(run, form_text("@, 79 , 3 , 6 ", {"a", "b"}), {smith()});
  EXPECT_EQ(run.last, StepEnd::done);
  EXPECT_EQ(run.host.out, "a\rb\r\r");
  EXPECT_EQ(run.host.polls, 5);  // a, b three times, the feed

  PrintRun given_up;
  given_up.host.write_errors = {dos::device_fault};
  given_up.host.controls = {PrintControl::none, PrintControl::cancel};
  print(given_up, form_text("@, 79 , 3 , 6 ", {"a"}), {smith()});
  EXPECT_EQ(given_up.last, StepEnd::end_run);
  EXPECT_EQ(given_up.host.out, "");
}

TEST(PrintFormInterpreter, AFailedFeedStopsTheFeedingButEndsThePass) {
  PrintRun run;
  run.host.write_errors = {dos::ok, dos::disk_full};
  print(run, form_text("@, 79 , 4 , 6 ", {"a"}), {smith(), smith()});
  EXPECT_EQ(run.last, StepEnd::done);
  EXPECT_EQ(run.host.out, "a\ra\r\r\r\r");
  EXPECT_EQ(run.host.shown_counts, (std::vector<int>{1, 2}));
}

TEST(PrintFormInterpreter, AFormThatCannotBeOpenedAgainEndsTheRun) {
  PrintRun run;
  run.host.reopen_error = dos::file_not_found;
  print(run, form_text("@, 79 , 3 , 6 ", {"a"}), {smith()});
  EXPECT_EQ(run.last, StepEnd::end_run);
  EXPECT_EQ(run.host.out, "");
}

TEST(PrintFormInterpreter, ResetRunStartsCountsAndTotalsAgain) {
  RecordingHost host;
  host.form = form_text("@, 79 , 2 , 6 ", {"@?COUNT@ @?RECORDS@ @?TOTAL AMOUNT@"});
  PrintFormInterpreter interpreter(host, fields, {});
  for (int run = 0; run < 2; ++run) {
    interpreter.reset_run();
    auto values = named("Ann", "5");
    interpreter.print_step(values);
  }
  EXPECT_EQ(host.out, "1 1 5.00\r\r1 1 5.00\r\r");
}

}  // namespace
}  // namespace kor9
