#pragma once
// A printer of the print module's kinds (PDF file, print queue): the module
// is loaded at the first run's opening, so that a program that never prints
// to one never loads cairo, fontconfig or libcups. A module that cannot be
// found or loaded makes the opening fail as a printer not installed (68),
// its reason written to standard error under KOR9_TRACE=1.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "platform/printing/module/print_module.h"

namespace kor9 {

class ModulePrinter final : public Printer {
 public:
  ModulePrinter(ModulePrinterRequest request, ErrorSink*& errors,
                std::vector<std::filesystem::path> module_paths = print_module_paths());
  ~ModulePrinter() override;

  // Where the module is looked for, in order: the library folder beside the
  // program's own folder (as the build tree and an installed copy both lay
  // it out), then the folder it is installed to.
  static std::vector<std::filesystem::path> print_module_paths();

  // Closes a loaded module.
  struct ModuleCloser {
    void operator()(void* module) const;
  };

 protected:
  DosStatus start_run(std::string_view title) override;
  DosStatus send(std::string_view bytes, std::size_t& sent) override;
  DosStatus end_run() override;

 private:
  // Loads the module and makes its printer; ok or 68.
  DosStatus load();
  // error, what the module's printer noticed (the queue's reason for it,
  // labels cut) noted for after the screen.
  DosStatus told(DosStatus error) const;

  ErrorSink*& errors_;
  ModulePrinterRequest request_;
  std::vector<std::filesystem::path> module_paths_;
  std::unique_ptr<void, ModuleCloser> module_;
  std::unique_ptr<Printer> printer_;  // the module's; goes before the module does
};

// The print service's default print queue, asked through the print module;
// empty when there is none, no service answers or the module is missing.
std::string default_print_queue();

}  // namespace kor9
