#pragma once
// The program's one-line notice, shown on the main menu and the closing
// screen: the system's notice every program shows.
#include "common/menu.h"
