#pragma once
// Where the editing screen stands in the text: the current slot and the top
// offset T (row r of the screen shows slot T + r), and the moves between
// lines and pages that the keys ending a line edit make.
namespace kor9 {

inline constexpr int kTextRows = 23;

struct EditingView {
  int current = 2;
  int top = 0;
  int row() const { return current - top; }
};

struct MoveOutcome {
  bool at_edge = false;  // the move stopped at the first or last text slot
  bool redraw = false;   // the top offset changed: the text rows are drawn again
};

// Moves for the key of scan code (Up, Down, PgUp, PgDn, Home, Ctrl-Home; Enter
// moves as Down) in a text of capacity slots. Ctrl-Home goes to slot 1, the
// first separator, which the screen then passes.
MoveOutcome move_view(EditingView& view, int scan_code, int capacity);

}  // namespace kor9
