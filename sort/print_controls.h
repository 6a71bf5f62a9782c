#pragma once
// The print controls between printed lines (F1 cancel, F2 pause, F3
// restart) and the pause at the end of a page, on row 6 of the printing
// screen.
#include "common/console.h"
#include "sort/print_form_interpreter.h"

namespace kor9 {

// When the keyboard is looked at: between lines at most every few
// milliseconds of the run, or at its end when a look was passed over.
enum class KeyLook { now_and_then, passed_over };

// Reads a key if one is waiting, never waiting for one, and acts on it.
PrintControl print_controls_poll(Console& console, KeyLook look = KeyLook::now_and_then);

// The pause of F2, without reading a key: the message, the tones, a key.
void page_pause(Console& console);

}  // namespace kor9
