#pragma once

#include "host/MainState.h"

class QWidget;

// The secondary window that ActiveWindowId names, found among the top-level windows by its
// objectName ("Form" and the number); nullptr for the main window or when none is open.
QWidget *SecondaryWindowOf(ActiveWindow id);
