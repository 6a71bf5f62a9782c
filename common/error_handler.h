#pragma once
// The error handler every program installs: it keeps the error,
// sounds the two tones, shows the program's message for it on row 25 with a
// wait for a key, and puts row 25 back. Each program gives its own messages.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "platform/dos_error.h"

namespace kor9 {

class ErrorHandler : public ErrorSink {
 public:
  // Chooses the message for an error, or nullopt for none; it may change the
  // error that is kept (67 is kept as 61, the designer's 7 as ok).
  using MessageChooser = std::function<std::optional<std::string>(DosStatus& error)>;

  ErrorHandler(Console& console, MessageChooser chooser);
  ~ErrorHandler() override;  // uninstalls itself

  void on_error(DosStatus error) override;

  // The error code variable: ok, or the last error reported, as its message
  // chooser kept it. Only the handler sets it; a caller that needs to know
  // how its own step went has that step's result.
  DosStatus last_error() const { return last_error_; }

  // While a Silence lives, error is passed on at once: no tone, no message,
  // row 25 untouched (the display screen lookup's 53, the settings screen's
  // 5). With reset, the error code variable is set back to ok as well (the
  // copy's delete of a destination that is not there).
  class Silence {
   public:
    Silence(ErrorHandler& handler, DosStatus error, bool reset = false);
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
  struct Rule {
    DosStatus error;
    bool reset;
  };
  void restore_row_25(const std::vector<Cell>& saved);

  Console& console_;
  MessageChooser chooser_;
  std::vector<Rule> silent_;
  std::vector<DosStatus> tone_only_;
  DosStatus last_error_ = dos::ok;
};

}  // namespace kor9
