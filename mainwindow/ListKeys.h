#pragma once
// The main window's keyboard: key codes and shift states as the program names them,
// the table of the global shortcuts (key release anywhere in the main window) and the
// type-ahead search of the phone book.

#include <QString>

class QKeyEvent;
class QTreeWidget;

// Key codes of the shortcut tables.
namespace KeyCode {
constexpr int Backspace = 8;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int Delete = 46;
constexpr int A = 65;
constexpr int M = 77;
constexpr int R = 82;
constexpr int ContextMenu = 93;
constexpr int Keypad1 = 97; // keypad 1 .. 9: 97 .. 105
constexpr int KeypadPlus = 107;
constexpr int KeypadMinus = 109;
constexpr int F1 = 112; // F1 .. F12: 112 .. 123
} // namespace KeyCode

// Shift state: the held modifier keys, 1 Shift, 2 Ctrl, 4 Alt added up.
namespace ShiftState {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int CtrlShift = 3;
constexpr int Alt = 4;
} // namespace ShiftState

// The key code of a key event (0 for keys the tables do not name).
int KeyCodeOf(const QKeyEvent *event);
// The shift state of a key event.
int ShiftStateOf(const QKeyEvent *event);
// The character code of a key press: Enter 13, Esc 27, backspace 8, else the typed
// character; 0 when the key types nothing.
int CharacterCodeOf(const QKeyEvent *event);

// What the main window knows when a key is released.
struct MainKeyContext
{
    bool busy = false;               // the main toolbar is disabled
    bool exchangeInProgress = false; // an exchange with the phone is waiting
    bool focusInList = false;        // one of the four lists has the focus
    bool focusInTree = false;        // the navigation tree has the focus
    bool treeNodeSelected = false;
    bool treeNodeIsFile = false;
    bool dialogOpen = false; // find, replace or normalise dialog
    int tab = 0;             // 0 phone book, 1 SMS, 2 calls, 3 alarms
    int currentListColumns = 0;
    int phoneBookRows = 0;
    int smsRows = 0;
    int callRows = 0;
    // An alarm row is selected and its note, as a number, is one that can be dialled.
    bool alarmNoteIsNumber = false;
};

enum class MainKeyAction {
    None,
    Delete,             // toolbar command "Delete"
    RemoveSelectedNode, // navigation tree
    ClearSelectedFile,  // navigation tree, file node
    SelectAll,          // every row of the current list
    ColumnClick,        // column `column` (1-based) of the current list
    Find,               // toolbar command "Find"
    Replace,
    Normalize,
    Calendar,          // toolbar command "Calendar"
    ReadNewSMS,        // on the SMS tab
    ShowSMSAndReadNew, // make the SMS tab current, then read new SMS
    SendSMS,           // toolbar command "SMSSend"
    PhoneBookSMS,
    CallsSMS,
    AlarmSMS,
    Modem, // toolbar command "Modem"
    PhoneBookCall,
    SMSCall,
    CallsCall,
    AlarmCall,
    WhoIsCallingToggle,
};

struct MainKeyDecision
{
    MainKeyAction action = MainKeyAction::None;
    int column = 0; // ColumnClick only
};

// The global shortcut table: nothing while busy or while an exchange waits; the shift
// state must match exactly where the table names one.
MainKeyDecision DecideMainKey(int keyCode, int shift, const MainKeyContext &context);

// One key of the type-ahead search of the phone book.
struct TypeAheadStep
{
    bool takesPart = false; // false: the key is none of the search's (Enter, Esc ...)
    bool consumed = false;  // the list does not see the key
    int foundRow = -1;      // the row to select, -1 for none
    QString prefix;         // the box text afterwards
};

// The first row, in the list's present order, whose name (column 1) begins with the
// prefix and the typed character, letter case ignored. Keys from blank to "}" take part,
// and backspace while the box is shown; accented letters do not. A character that
// matches nothing leaves the prefix, except that backspace shortens it.
TypeAheadStep TypeAheadKey(const QTreeWidget *phoneBook, const QString &prefix, int characterCode,
                           bool boxVisible);
