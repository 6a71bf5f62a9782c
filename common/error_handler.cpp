// The error handler: every failing operation of the machine comes here
// before its caller sees the error number.
#include "common/error_handler.h"

#include <algorithm>

namespace kor9 {

namespace {

constexpr int message_row = Console::message_row;
// Column 80 is neither saved nor blanked.
constexpr int kept_columns = 79;

// A guard going takes its own entry out: the last one for its error.
void remove_last(std::vector<DosStatus>& errors, DosStatus error) {
  const auto mine = std::find(errors.rbegin(), errors.rend(), error);
  if (mine != errors.rend()) errors.erase(std::next(mine).base());
}

}  // namespace

ErrorHandler::ErrorHandler(Console& console, MessageChooser chooser)
    : console_(console), chooser_(std::move(chooser)) {
  console_.machine().set_error_sink(this);
}

ErrorHandler::~ErrorHandler() {
  // A handler installed later may have taken the place; it must stay installed when this one goes.
  if (console_.machine().error_sink() == this) console_.machine().set_error_sink(nullptr);
}

void ErrorHandler::on_error(DosStatus error) {
  console_.normal_colours();
  if (std::find(silent_.begin(), silent_.end(), error) != silent_.end()) return;

  Screen& screen = console_.machine().screen();
  std::vector<Cell> saved;
  saved.reserve(kept_columns);
  for (int column = 1; column <= kept_columns; ++column) saved.push_back(screen.cell(message_row, column));
  screen.locate(message_row, 1);
  screen.print(std::string(kept_columns, ' '));

  console_.machine().tone(tones::error_first);
  console_.machine().tone(tones::error_second);

  if (std::find(tone_only_.begin(), tone_only_.end(), error) != tone_only_.end()) return;

  const std::optional<std::string> message = chooser_ ? chooser_(error) : std::nullopt;
  if (message) {
    screen.locate(message_row, 1);
    screen.print(*message + press_any_key);
    console_.wait_for_any_key();
  }
  restore_row_25(saved);
}

// The row comes back as it was, colours included; the cursor is left where
// writing the row leaves it.
void ErrorHandler::restore_row_25(const std::vector<Cell>& saved) {
  Screen& screen = console_.machine().screen();
  for (int column = 1; column <= static_cast<int>(saved.size()); ++column) {
    const Cell& cell = saved[column - 1];
    screen.write_direct(message_row, column, std::string(1, static_cast<char>(cell.ch)), cell.attr);
  }
  screen.locate(message_row, kept_columns + 1);
}

ErrorHandler::Silence::Silence(ErrorHandler& handler, DosStatus error) : handler_(handler), error_(error) {
  handler_.silent_.push_back(error);
}

ErrorHandler::Silence::~Silence() { remove_last(handler_.silent_, error_); }

ErrorHandler::ToneOnly::ToneOnly(ErrorHandler& handler, DosStatus error) : handler_(handler), error_(error) {
  handler_.tone_only_.push_back(error);
}

ErrorHandler::ToneOnly::~ToneOnly() { remove_last(handler_.tone_only_, error_); }

}  // namespace kor9
