#pragma once
// The error handler every program installs: it sounds the two tones, shows
// the program's message for the error on row 25 with a wait for a key, and
// puts row 25 back. Each program gives its own messages; the caller has the
// error from the step that failed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "platform/dos_error.h"

namespace kor9 {

class ErrorHandler : public ErrorSink {
 public:
  // Chooses the message for an error, or nullopt for none.
  using MessageChooser = std::function<std::optional<std::string>(DosStatus error)>;

  ErrorHandler(Console& console, MessageChooser chooser);
  ~ErrorHandler() override;  // uninstalls itself

  void on_error(DosStatus error) override;

  // While a Silence lives, error is passed on at once: no tone, no message,
  // row 25 untouched (the display screen lookup's 53, the settings screen's
  // 5).
  class Silence {
   public:
    Silence(ErrorHandler& handler, DosStatus error);
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    ~Silence();

   private:
    ErrorHandler& handler_;
    DosStatus error_;
  };

  // While a ToneOnly lives, error sounds the tones and blanks row 25 but
  // shows no message and leaves the row blank (53 while starting a program).
  class ToneOnly {
   public:
    ToneOnly(ErrorHandler& handler, DosStatus error);
    ToneOnly(const ToneOnly&) = delete;
    ToneOnly& operator=(const ToneOnly&) = delete;
    ~ToneOnly();

   private:
    ErrorHandler& handler_;
    DosStatus error_;
  };

 private:
  void restore_row_25(const std::vector<Cell>& saved);

  Console& console_;
  MessageChooser chooser_;
  std::vector<DosStatus> silent_;
  std::vector<DosStatus> tone_only_;
};

}  // namespace kor9
