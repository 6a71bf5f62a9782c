// Any bytes as a print form file, read as the print run reads it and then
// interpreted over a few records of a small data file, to the end of the run:
// it must end (no page or break loop that never stops), and nothing may be
// read outside a line or a record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sort/print_form_interpreter.h"

namespace {

class CountingHost : public kor9::PrintHost {
 public:
  explicit CountingHost(const kor9::PrintFormText& form) : form_(form) {}
  std::size_t bytes = 0;
  kor9::DosStatus write(std::string_view b) override {
    bytes += b.size();
    // A page takes at most 99 lines; a few records cannot fill more than this.
    if (bytes > (1u << 26)) std::abort();
    return kor9::dos::ok;
  }
  kor9::PrintControl poll() override { return kor9::PrintControl::none; }
  void page_pause() override {}
  void pause_with_text(std::string_view text) override {
    if (text.size() > 60) std::abort();
  }
  void show_records_printed(int) override {}
  void mismatch(std::string_view) override {}
  kor9::DosStatus reopen_form(const kor9::PrintFormText*& form) override {
    form = &form_;
    return kor9::dos::ok;
  }
  kor9::DateTime now() override { return {1985, 3, 15, 13, 30, 0}; }

 private:
  const kor9::PrintFormText& form_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto form = kor9::read_print_form_text(bytes);
  if (!form) return 0;
  if (form->marker.empty() || form->page_length < 1) std::abort();
  const std::vector<kor9::ScreenField> fields = {
      {"NAME", 1, 1, 8}, {"AMOUNT", 2, 1, 8}, {"DEPT", 3, 1, 4}, {"NOTES", 4, 1, 20}, {"LABEL", 5, 1, 0}};
  std::vector<std::vector<std::string>> records = {
      {"Ann     ", "1,000.5 ", "A   ", "first note          ", ""},
      {"Bob     ", "-2E3    ", "A   ", "@NAME@ ?NEXT        ", ""},
      {"Cy      ", "        ", "B   ", "                    ", ""},
  };
  for (const bool out_file : {false, true}) {
    CountingHost host(*form);
    kor9::PrintRunSettings settings;
    settings.line_feed = out_file ? "" : "\n";
    settings.page_pause = true;
    settings.to_out_file = out_file;
    settings.printer_setup =
        "\x1b"
        "0";
    kor9::PrintFormInterpreter interpreter(host, fields, settings);
    interpreter.reset_run();
    auto copies = records;
    bool ended = false;
    for (auto& values : copies) {
      if (interpreter.print_step(values) != kor9::StepEnd::done) {
        ended = true;
        break;
      }
    }
    if (!ended && interpreter.form_in_progress()) interpreter.final_step(copies.back());
  }
  return 0;
}
