#pragma once
// The error handler every program installs: it records the error number,
// sounds the two tones, shows the program's message for it on row 25 with a
// wait for a key, and puts row 25 back. Each program gives its own messages.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "platform/dos_error.h"
#include "platform/retry.h"

namespace kor9 {

class ErrorHandler : public ErrorSink {
 public:
  // Chooses the message for an error, or nullopt for none; it may change the
  // error number that is kept (67 is kept as 61, the designer's 7 as 0).
  using MessageChooser = std::function<std::optional<std::string>(int& error)>;

  ErrorHandler(Console& console, MessageChooser chooser);
  ~ErrorHandler() override;  // uninstalls itself

  // The error code variable: 0, or the number of the last error.
  int error_code = 0;

  void on_error(int error) override;

  // While a Silence lives, error is passed on at once: no tone, no message,
  // row 25 untouched (the display screen lookup's 53, the settings screen's
  // 5). With reset, the error code variable is set back to 0 as well (the
  // copy's delete of a destination that is not there).
  class Silence {
   public:
    Silence(ErrorHandler& handler, int error, bool reset = false);
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;
    ~Silence();

   private:
    ErrorHandler& handler_;
    int error_;
  };

  // While a ToneOnly lives, error sounds the tones and blanks row 25 but
  // shows no message and leaves the row blank (53 while starting a program).
  class ToneOnly {
   public:
    ToneOnly(ErrorHandler& handler, int error);
    ToneOnly(const ToneOnly&) = delete;
    ToneOnly& operator=(const ToneOnly&) = delete;
    ~ToneOnly();

   private:
    ErrorHandler& handler_;
    int error_;
  };

 private:
  struct Rule {
    int error;
    bool reset;
  };
  void restore_row_25(const std::vector<Cell>& saved);

  Console& console_;
  MessageChooser chooser_;
  std::vector<Rule> silent_;
  std::vector<int> tone_only_;
};

// The same, with the error code variable set back to 0 before each try, so
// that after success it tells of no error the user has already put right.
template <typename Step>
int retry_on(ErrorHandler& handler, std::initializer_list<int> errors, Step step) {
  return retry_on(errors, [&] {
    handler.error_code = 0;
    return step();
  });
}

}  // namespace kor9
