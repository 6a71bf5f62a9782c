// The PDF and print queue printers come from the print module, loaded at a
// run's opening: a module that is not there, is no module or lacks the
// maker is a printer not installed, with its reason under KOR9_TRACE=1.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/module_printer.h"
#include "platform/scripted_machine.h"
#include "tests/printed_output.h"
#include "tests/recording_sink.h"

namespace kor9 {
namespace {

namespace fs = std::filesystem;

class ModulePrinterTest : public ::testing::Test {
 protected:
  ModulePrinterRequest pdf_to(const std::string& name) {
    ModulePrinterRequest request;
    request.path = m.base() / name;
    request.folder = m.base();
    return request;
  }

  ScriptedMachine m;
  RecordingSink sink;
  ErrorSink* errors = &sink;
};

TEST_F(ModulePrinterTest, AModuleThatCannotBeLoadedIsAPrinterNotInstalledWithItsReasonTraced) {
  std::ofstream(m.base() / "text.so") << "not a shared object\n";
  struct Case {
    fs::path module;
    std::string reason;  // in the trace
  };
  const Case cases[] = {
      {m.base() / "lib" / "kor9-print.so", "No such file or directory"},
      {m.base() / "text.so", "text.so"},
      // A shared object, but not the print module: the print queues' library.
      {fs::path(KOR9_TEST_SHARED_OBJECT), "no kor9_make_module_printer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module.string());
    sink.errors.clear();
    ModulePrinter printer(pdf_to("LETTER.PDF"), errors, {c.module});
    ::setenv("KOR9_TRACE", "1", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(printer.open("LETTER"), dos::device_unavailable);
    const std::string trace = ::testing::internal::GetCapturedStderr();
    ::unsetenv("KOR9_TRACE");
    EXPECT_EQ(sink.errors, std::vector<int>{68});
    EXPECT_FALSE(printer.is_open());
    EXPECT_NE(trace.find("kor9: DOS error 68: the print module cannot be loaded"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(c.reason), std::string::npos) << trace;
    EXPECT_FALSE(fs::exists(m.base() / "LETTER.PDF"));
  }
  // Without KOR9_TRACE the failure is the message alone.
  ModulePrinter quiet(pdf_to("LETTER.PDF"), errors, {m.base() / "none.so"});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(quiet.open("LETTER"), dos::device_unavailable);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST_F(ModulePrinterTest, TheModuleIsLookedForInEachFolderInTurnAndItsPrinterPrints) {
  const std::vector<fs::path> standard = ModulePrinter::print_module_paths();
  ASSERT_EQ(standard.size(), 2u);
  // Beside the programs' folder: the tests are built beside the programs.
  EXPECT_TRUE(fs::exists(standard[0])) << standard[0];
  ModulePrinter printer(pdf_to("LETTER.PDF"), errors, {m.base() / "none.so", standard[0]});
  ASSERT_EQ(printer.open("LETTER"), dos::ok);
  ASSERT_EQ(printer.write("Dear Sir,\r\n"), dos::ok);
  ASSERT_EQ(printer.close(), dos::ok);
  EXPECT_EQ(printed::pdf_page_count(m.base() / "LETTER.PDF"), 1);
  EXPECT_TRUE(sink.errors.empty());
}

}  // namespace
}  // namespace kor9
