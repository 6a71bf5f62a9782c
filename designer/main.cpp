/*
 * Runs the designer on the terminal; the runner's result becomes the exit status.
 */
#include "designer/kor9form.h"
#include "platform/real_machine.h"

int main() { return kor9::run_on_terminal(kor9::run_kor9form); }
