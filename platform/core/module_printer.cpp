/*
 * Passes print runs on to a printer made by a shared library, which is loaded at the first run and
 * not at construction. load tries the module paths in order and keeps the first library that has
 * the maker function, together with the printer it makes, for later runs. start_run must have
 * succeeded before send or end_run, which use printer_ without checking it.
 */
#include "platform/core/module_printer.h"

#include <dlfcn.h>

#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "platform/dos_error.h"
#include "platform/file_failures.h"
#include "platform/notes_after_screen.h"

namespace kor9 {

namespace {

// The folder of the running executable, empty when it cannot be told.
std::filesystem::path own_folder() {
  // The error_code form gives no exception when the link cannot be read; print_module_paths then
  // offers the installed folder alone.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

void ModulePrinter::ModuleCloser::operator()(void* module) const { ::dlclose(module); }

// The path relative to the executable comes first, so it wins where both modules can be loaded.
std::vector<std::filesystem::path> ModulePrinter::print_module_paths() {
  std::vector<std::filesystem::path> paths;
  if (const std::filesystem::path folder = own_folder(); !folder.empty()) {
    paths.push_back((folder / KOR9_PRINT_MODULE_FROM_PROGRAMS / print_module_file).lexically_normal());
  }
  paths.push_back(std::filesystem::path(KOR9_PRINT_MODULE_INSTALLED) / print_module_file);
  return paths;
}

ModulePrinter::ModulePrinter(ModulePrinterRequest request, ErrorSink*& errors,
                             std::vector<std::filesystem::path> module_paths)
    : Printer(errors),
      errors_(errors),
      request_(std::move(request)),
      module_paths_(std::move(module_paths)) {}

ModulePrinter::~ModulePrinter() = default;

DosStatus ModulePrinter::load() {
  std::string reasons;
  for (const std::filesystem::path& path : module_paths_) {
    // The libraries it brings stay once loaded: cairo and fontconfig keep
    // caches and handlers of their own that are not made to be unloaded.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (module == nullptr) {
      reasons += "; ";
      // dlerror tells of the latest failure only, so its text is taken before the next dlopen.
      reasons += ::dlerror();
      continue;
    }
    std::unique_ptr<void, ModuleCloser> loaded(module);
    const auto make = reinterpret_cast<MakeModulePrinter>(::dlsym(module, module_printer_maker));
    if (make == nullptr) {
      reasons += "; " + path.string() + ": no " + module_printer_maker;
      // Leaving this turn destroys loaded, which closes the library before the next path is tried.
      continue;
    }
    printer_.reset(make(request_, errors_));
    module_ = std::move(loaded);
    return dos::ok;
  }
  if (std::ostream* trace = trace_from_environment()) {
    *trace << "kor9: DOS error " << dos::device_unavailable.number() << ": the print module cannot be loaded"
           << reasons << '\n'
           << std::flush;
  }
  // printer_ is still empty, so the next start_run goes through the paths again.
  return dos::device_unavailable;
}

DosStatus ModulePrinter::start_run(std::string_view title) {
  if (!printer_) {
    if (const DosStatus error = load(); error != dos::ok) return error;
  }
  // The module's printer cuts label strips by the form's length too.
  printer_->form_lines_ = form_lines();
  return printer_->start_run(title);
}

DosStatus ModulePrinter::send(std::string_view bytes, std::size_t& sent) {
  return printer_->send(bytes, sent);
}

DosStatus ModulePrinter::end_run() {
  const DosStatus error = printer_->end_run();
  // The exchange empties notices_, so a notice is passed on once, and that happens even when the
  // run ended in an error.
  for (const std::string& notice : std::exchange(printer_->notices_, {}))
    note_after_screen("kor9: " + notice);
  return error;
}

}  // namespace kor9
