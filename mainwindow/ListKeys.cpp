#include "mainwindow/ListKeys.h"
#include "lists/ListRowItems.h"

#include <QKeyEvent>
#include <QTreeWidget>

int KeyCodeOf(const QKeyEvent *event)
{
    const int key = event->key();
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return KeyCode::Keypad1 - 1 + (key - Qt::Key_0);
    if (keypad && key == Qt::Key_Plus)
        return KeyCode::KeypadPlus;
    if (keypad && key == Qt::Key_Minus)
        return KeyCode::KeypadMinus;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return KeyCode::A + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return KeyCode::F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return KeyCode::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Enter;
    case Qt::Key_Escape:
        return KeyCode::Escape;
    case Qt::Key_Delete:
        return KeyCode::Delete;
    case Qt::Key_Menu:
        return KeyCode::ContextMenu;
    default:
        return 0;
    }
}

int ShiftStateOf(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    int shift = 0;
    if (held.testFlag(Qt::ShiftModifier))
        shift |= ShiftState::Shift;
    if (held.testFlag(Qt::ControlModifier))
        shift |= ShiftState::Ctrl;
    if (held.testFlag(Qt::AltModifier))
        shift |= ShiftState::Alt;
    return shift;
}

int CharacterCodeOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyCode::Enter;
    case Qt::Key_Escape:
        return KeyCode::Escape;
    case Qt::Key_Backspace:
        return KeyCode::Backspace;
    default:
        break;
    }
    const QString text = event->text();
    return text.size() == 1 ? text.at(0).unicode() : 0;
}

MainKeyDecision DecideMainKey(int keyCode, int shift, const MainKeyContext &c)
{
    using A = MainKeyAction;
    if (c.busy || c.exchangeInProgress)
        return {};
    const auto act = [](A action) { return MainKeyDecision{action, 0}; };

    switch (keyCode) {
    case KeyCode::Delete:
        if (c.focusInList)
            return act(A::Delete);
        if (c.focusInTree && shift == ShiftState::None && c.treeNodeSelected)
            return act(A::RemoveSelectedNode);
        if (c.focusInTree && shift == ShiftState::Shift && c.treeNodeIsFile)
            return act(A::ClearSelectedFile);
        return {};
    case KeyCode::A:
        return shift == ShiftState::Ctrl ? act(A::SelectAll) : MainKeyDecision{};
    case KeyCode::F1 + 2: // F3
        return c.dialogOpen ? MainKeyDecision{} : act(A::Find);
    case KeyCode::F1 + 3: // F4
        if (c.tab != 0 || c.dialogOpen)
            return {};
        if (shift == ShiftState::None)
            return act(A::Replace);
        if (shift == ShiftState::Ctrl)
            return act(A::Normalize);
        return {};
    case KeyCode::F1 + 4: // F5
        return act(A::Calendar);
    case KeyCode::F1 + 5: // F6
        if (c.tab == 1)
            return act(A::ReadNewSMS);
        if (shift == ShiftState::CtrlShift)
            return act(A::ShowSMSAndReadNew);
        return {};
    case KeyCode::F1 + 6: // F7
        if (shift == ShiftState::None)
            return act(A::SendSMS);
        if (shift != ShiftState::Ctrl)
            return {};
        if (c.tab == 0 && c.phoneBookRows > 0)
            return act(A::PhoneBookSMS);
        if (c.tab == 2 && c.callRows > 0)
            return act(A::CallsSMS);
        if (c.tab == 3 && c.alarmNoteIsNumber)
            return act(A::AlarmSMS);
        return {};
    case KeyCode::F1 + 7: // F8
        if (shift == ShiftState::None)
            return act(A::Modem);
        if (shift != ShiftState::Ctrl)
            return {};
        if (c.tab == 0 && c.phoneBookRows > 0)
            return act(A::PhoneBookCall);
        if (c.tab == 1 && c.smsRows > 0)
            return act(A::SMSCall);
        if (c.tab == 2 && c.callRows > 0)
            return act(A::CallsCall);
        if (c.tab == 3 && c.alarmNoteIsNumber)
            return act(A::AlarmCall);
        return {};
    case KeyCode::F1 + 8: // F9
        return act(A::WhoIsCallingToggle);
    default:
        break;
    }
    if (keyCode >= KeyCode::Keypad1 && keyCode <= KeyCode::Keypad1 + 5 && shift == ShiftState::Ctrl) {
        const int column = keyCode - KeyCode::Keypad1 + 1;
        if (c.currentListColumns >= column)
            return {A::ColumnClick, column};
    }
    return {};
}

TypeAheadStep TypeAheadKey(const QTreeWidget *phoneBook, const QString &prefix, int characterCode,
                           bool boxVisible)
{
    TypeAheadStep step;
    step.prefix = prefix;
    step.takesPart =
        (characterCode >= 32 && characterCode <= 125) || (characterCode == KeyCode::Backspace && boxVisible);
    if (!step.takesPart)
        return step;

    const QString wanted = (prefix + QChar(characterCode)).toUpper();
    const int rows = phoneBook ? phoneBook->topLevelItemCount() : 0;
    for (int i = 0; i < rows; ++i) {
        if (cellText(phoneBook->topLevelItem(i), PhoneBookColumn::Name).toUpper().startsWith(wanted)) {
            step.foundRow = i;
            step.prefix = prefix + QChar(characterCode);
            step.consumed = true;
            return step;
        }
    }
    if (characterCode == ' ') {
        step.consumed = true;
    } else if (characterCode == KeyCode::Backspace) {
        // The search keeps its backspace; the list must not act on it either.
        step.consumed = true;
        if (!prefix.isEmpty())
            step.prefix.chop(1);
    }
    return step;
}
