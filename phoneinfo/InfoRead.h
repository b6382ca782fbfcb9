#pragma once
// The reads of the information page from the phone and the write of the own numbers. They
// talk through SendATCommand and show one communication error at the end of a read that
// had a failed step; the caller holds the window's busy state around them.

#include "PhoneInfoFields.h"

class MainWindowHost;

// Siemens: identity, SIM, SMS centre, operator, cell and its description, own numbers 1 to
// 5 (the rows enabled as the phone has slots), battery and signal. Leaves the phone's
// registration reporting in mode 2. Every box the read fills is emptied first.
void ReadPhoneInfoSiemens(PhoneInfoFields &fields);
// Sagem: identity, SMS centre, own numbers 1 to 3 (AT+CNUM), the bars (AT+CIND?). The
// operator, cell, SIM, battery and signal texts are left as they are.
void ReadPhoneInfoSagem(PhoneInfoFields &fields);

// Writes the enabled own-number rows into the phone's own-number memory, each row judged by
// itself, with the progress and failures in status panel 1 of the main window. A row a read
// left unknown ("???"), or left empty without the phone ever telling its slot, is not sent
// and panel 1 names it; a row with a number or name the phone must not get is not sent
// either, and the returned message names every such row ("" when there is none). The slots
// the phone took count as told from then on.
QString WriteOwnNumbers(MainWindowHost &host, PhoneInfoFields &fields);
