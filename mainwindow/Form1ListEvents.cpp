#include "Form1.h"

// The list behaviour (sorting, item events, type-ahead, layout) connects itself here.
void Form1::setupListBehaviour() {}
