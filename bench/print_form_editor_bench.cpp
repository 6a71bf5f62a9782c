// The print form editor's costs: bytes to the terminal for one character
// typed into a line and for a page move (measured on the real kor9form in a
// pseudo-terminal, beside the cells that changed on the screen), and the
// time to open and to save a full form of 1400 slots of 79 characters, the
// save beside the replacing of a one-byte file.
#include <benchmark/benchmark.h>

#include <string>

#include "designer/form_text.h"
#include "platform/file.h"
#include "platform/scripted_machine.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/pty_terminal.h"

namespace kor9 {
namespace {

using e2e::PtyTerminal;

void check(benchmark::State& state, bool ok, const char* what) {
  if (!ok) state.SkipWithError(what);
}

// kor9form at the editing screen of a new form of the offered settings.
class EditingScreenOnTerminal {
 public:
  explicit EditingScreenOnTerminal(benchmark::State& state)
      : terminal_({e2e::program_path("kor9form"), folder_.path(), {}}) {
    check(state, terminal_.wait_for_text("Print Form/Display Screen Menu"), "no designer menu");
    terminal_.wait_quiet();
    terminal_.send(e2e::function_key_bytes(2));
    check(state, terminal_.wait_for_text("Print Form Editor/Creator Menu"), "no editor menu");
    terminal_.wait_quiet();
    terminal_.send(e2e::function_key_bytes(3));
    check(state, terminal_.wait_for_text("Create New Print Form"), "no page settings");
    terminal_.send("\r\r\r\ry\r");
    check(state, terminal_.wait_for_text("F1:Done"), "no editing screen");
    terminal_.wait_quiet();
  }
  PtyTerminal& terminal() { return terminal_; }

 private:
  e2e::TempFolder folder_;
  PtyTerminal terminal_;
};

// The cells (and the cursor) that differ between two screens.
int changed_cells(const std::string& before, const std::string& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) changed += before[i] != after[i];
  return changed;
}

void BM_BytesForOneTypedCharacterInALine(benchmark::State& state) {
  for (auto _ : state) {
    EditingScreenOnTerminal editor(state);
    PtyTerminal& terminal = editor.terminal();
    const std::size_t before = terminal.output().size();
    terminal.send("x");
    check(state, terminal.wait_until([&] { return terminal.row_text(2).front() == 'x'; }), "not shown");
    terminal.wait_quiet();
    state.counters["bytes"] = static_cast<double>(terminal.output().size() - before);
    state.counters["limit_bytes"] = 24;
  }
}
BENCHMARK(BM_BytesForOneTypedCharacterInALine)->Iterations(3)->Unit(benchmark::kMillisecond);

// PgDn on an empty form: the page separators move on the screen, the rest
// stays blank. A whole redraw of the 23 text rows would be 1840 cells.
void BM_BytesForPageDown(benchmark::State& state) {
  for (auto _ : state) {
    EditingScreenOnTerminal editor(state);
    PtyTerminal& terminal = editor.terminal();
    const std::string screen_before = terminal.screen_text();
    const std::size_t before = terminal.output().size();
    terminal.send("\x1b[6~");
    check(state, terminal.wait_for_text("Line number  21 "), "no page move");
    terminal.wait_quiet();
    state.counters["bytes"] = static_cast<double>(terminal.output().size() - before);
    state.counters["changed_cells"] = changed_cells(screen_before, terminal.screen_text());
    state.counters["text_row_cells"] = 23 * 80;
  }
}
BENCHMARK(BM_BytesForPageDown)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every text slot of a 1400-slot form holds 79 characters.
std::string full_form_bytes() {
  FormText text = FormText::empty(PrintFormSettings{});
  for (int n = 2; n <= text.capacity; ++n) {
    if (!text.is_separator(n)) text.slot(n) = std::string(79, static_cast<char>('A' + n % 26));
  }
  return *form_file_bytes(text, EditMode::print_form);
}

void BM_OpenFullForm(benchmark::State& state) {
  ScriptedMachine machine;
  const std::string bytes = full_form_bytes();
  machine.put_file('A', "FULL.frm", bytes);
  for (auto _ : state) {
    File file;
    std::string read;
    check(state, machine.disk().open('A', "FULL.frm", OpenMode::read, file) == dos::ok, "no file");
    check(state, file.read_all(read, 1 << 20) == dos::ok, "not read");
    const auto loaded = load_form_text(read, EditMode::print_form);
    check(state, loaded && !loaded->lines_lost, "not loaded");
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.counters["limit_ms"] = 10;
}
BENCHMARK(BM_OpenFullForm)->Unit(benchmark::kMillisecond);

// The bytes, then the whole file replaced and flushed to disk.
void BM_SaveFullForm(benchmark::State& state) {
  ScriptedMachine machine;
  const auto loaded = load_form_text(full_form_bytes(), EditMode::print_form);
  for (auto _ : state) {
    FormText text = loaded->text;
    text.mark_separators();
    const auto bytes = form_file_bytes(text, EditMode::print_form);
    check(state, machine.disk().replace('A', "FULL.frm", *bytes) == dos::ok, "not saved");
  }
  state.counters["limit_ms"] = 10;
}
BENCHMARK(BM_SaveFullForm)->Unit(benchmark::kMillisecond);

// The yardstick of the save: a file of one byte replaced the same way, which
// is the flush to disk and the rename alone.
void BM_SaveOneByteFile(benchmark::State& state) {
  ScriptedMachine machine;
  for (auto _ : state) check(state, machine.disk().replace('A', "ONE.frm", "x") == dos::ok, "not saved");
}
BENCHMARK(BM_SaveOneByteFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kor9

BENCHMARK_MAIN();
