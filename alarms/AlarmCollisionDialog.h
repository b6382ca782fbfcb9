#pragma once
// "Načítání alarmů - kolize položek": the phone's content of a slot differs from the
// list's alarm in it. The answer is the index of the button pressed.

#include "common/ListRows.h"

#include <QDialog>

class QPushButton;

enum class AlarmCollisionAnswer : int {
    Cancel = 0,       // "Storno": keep the row, end the reading
    OverwriteAll = 1, // "Přepsat &vše": this and every later slot without a question
    Skip = 2,         // "Pře&skočit": keep the row
    Overwrite = 3,    // "&Přepsat"
    Move = 4,         // "Přesu&nout": the list's alarm to the first empty row, then overwrite
};

class AlarmCollisionDialog : public QDialog
{
public:
    // phoneSlotEmpty: the phone holds nothing in the slot (taking it deletes the alarm).
    // freeRow: the place (from 1) of the first empty row, 0 none (no move then).
    AlarmCollisionDialog(const AlarmRow &listRow, const AlarmRow &phoneRecord, bool phoneSlotEmpty, int slot,
                         int freeRow, QWidget *parent);

    AlarmCollisionAnswer answer() const { return m_answer; }

private:
    void choose(AlarmCollisionAnswer answer);

    AlarmCollisionAnswer m_answer = AlarmCollisionAnswer::Cancel;
};
