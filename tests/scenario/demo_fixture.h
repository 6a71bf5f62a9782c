#pragma once
// The demonstration on the scripted machine: section files put into the
// current folder, a key script that lets key checks pass, and the screen, the
// tones and the waits looked at when the script runs out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/formats/display_screen_file.h"
#include "common/formats/print_form_file.h"
#include "common/formats/text.h"
#include "demo/demo_section.h"
#include "demo/kor9demo.h"
#include "platform/scripted_machine.h"

namespace kor9::testing {

class DemoTest : public ::testing::Test {
 public:
  // A file laid out as the section files are: a print form's first line,
  // then the lines.
  static std::string demo_file(const std::vector<std::string>& lines) {
    std::string bytes = print_form_header_line(PrintFormSettings{});
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes + "\x1a";
  }

 protected:
  DemoTest() { machine.end_when_polled_out = true; }

  void put_section(int n, const std::vector<std::string>& script,
                   const std::vector<std::vector<ScreenField>>& screens = {},
                   const std::vector<std::vector<std::string>>& forms = {}) {
    std::vector<std::string> screen_names;
    for (std::size_t i = 0; i < screens.size(); ++i) {
      screen_names.push_back("SCR" + std::to_string(i + 1));
      machine.put_file('C', screen_names.back() + ".DSP", write_display_screen(screens[i]));
    }
    std::vector<std::string> form_names;
    for (std::size_t i = 0; i < forms.size(); ++i) {
      form_names.push_back("FORM" + std::to_string(i + 1));
      machine.put_file('C', form_names.back() + ".frm", demo_file(forms[i]));
    }
    machine.put_file('C', display_list_name(n), demo_file(screen_names));
    machine.put_file('C', print_form_list_name(n), demo_file(form_names));
    machine.put_file('C', script_name(n), demo_file(script));
  }

  // Past the credits, F(n + 1) on the menu, any key to begin.
  DemoTest& start_section(int n) {
    machine.enter().function(n + 1).enter();
    return *this;
  }

  // Runs kor9demo until the key script runs out.
  void run() { EXPECT_THROW(run_kor9demo(machine), ScriptEnded); }

  std::string row(int r) { return without_trailing_blanks(machine.screen().row_text(r)); }

  ScriptedMachine machine;
};

}  // namespace kor9::testing
