#pragma once
// Whether the AT console is shown: the detection tick does nothing meanwhile, since the
// user is talking to the phone by hand.

bool ATConsoleShown();
