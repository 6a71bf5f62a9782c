#include "designer/editing_view.h"

#include "platform/keys.h"

namespace kor9 {

namespace {

// A page move goes on or back this many slots, the screen row staying.
constexpr int kPageSlots = 20;
// After a move that ends at slot C, slot C stands on this row.
constexpr int kLastSlotRow = kTextRows - 1;

MoveOutcome to_last_slot(EditingView& view, int capacity) {
  const int top = capacity - kLastSlotRow;
  const bool redraw = view.top != top;
  view = {capacity, top};
  return {true, redraw};
}

}  // namespace

MoveOutcome move_view(EditingView& view, int scan_code, int capacity) {
  switch (scan_code) {
    case scan::up:
      if (view.current <= 2) return {true, false};
      if (view.row() > 1) {
        --view.current;
        return {};
      }
      view = {view.current - 1, view.top - 1};
      return {false, true};
    case scan::down:
      if (view.current >= capacity) return to_last_slot(view, capacity);
      if (view.row() < kTextRows) {
        ++view.current;
        return {};
      }
      view = {view.current + 1, view.top + 1};
      return {false, true};
    case scan::page_up:
      if (view.top >= kPageSlots) {
        view = {view.current - kPageSlots, view.top - kPageSlots};
        return {false, true};
      }
      view = {2, 0};
      return {true, true};
    case scan::page_down:
      if (capacity - kPageSlots > view.current) {
        view = {view.current + kPageSlots, view.top + kPageSlots};
        return {false, true};
      }
      to_last_slot(view, capacity);
      return {true, true};
    case scan::home:
      view.current = view.top + 1;
      return {};
    case scan::ctrl_home:
      view = {1, 0};
      return {false, true};
    default:
      return {};
  }
}

}  // namespace kor9
