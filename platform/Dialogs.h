#pragma once
// Every question the program asks the user goes through UserDialogs, so a test can
// answer it from a script and check what was asked.

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Question, Warning, Critical };

enum class MsgButton : unsigned {
    NoButton = 0,
    Ok = 0x1,
    Cancel = 0x2,
    Yes = 0x4,
    No = 0x8,
    Retry = 0x10,
    Abort = 0x20,
    Ignore = 0x40,
};
Q_DECLARE_FLAGS(MsgButtons, MsgButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgButtons)

struct MessageRequest
{
    QString text;
    QString title;
    MsgButtons buttons = MsgButton::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgButton defaultButton = MsgButton::NoButton; // NoButton: the first of the buttons
    QWidget *parent = nullptr;                     // nullptr: the active window
};

struct InputRequest
{
    QString prompt;
    QString title;
    QString defaultText;
    QWidget *parent = nullptr;
    // A code (PIN2 ...): the typed characters are not shown.
    bool secret = false;
};

// What the file chosen in a save dialog is for.
enum class SaveMode {
    Replace,        // written anew: choosing an existing file asks whether to replace it
    Append,         // appended to: an existing file is chosen without a question
    AppendExisting, // as Append, and only a file that exists can be chosen
};

struct FileRequest
{
    QString title;
    QString filter;      // Qt filter text, e.g. "Telefonní seznam (*.tlf);;Všechny soubory (*)"
    QString initialPath; // file or folder to start from
    QWidget *parent = nullptr;
    SaveMode saveMode = SaveMode::Replace; // save dialogs only
};

class UserDialogs
{
public:
    virtual ~UserDialogs() = default;
    // Returns the button pressed; Escape or closing the box answers escapeButtonOf() and does
    // nothing where that is NoButton.
    virtual MsgButton message(const MessageRequest &request) = 0;
    // std::nullopt when the user cancelled.
    virtual std::optional<QString> input(const InputRequest &request) = 0;
    // Full path of the chosen file, "" when cancelled.
    virtual QString openFile(const FileRequest &request) = 0;
    virtual QString saveFile(const FileRequest &request) = 0;
    virtual std::optional<QColor> color(const QColor &initial, QWidget *parent = nullptr) = 0;
    virtual std::optional<QFont> font(const QFont &initial, QWidget *parent = nullptr) = 0;
};

// The dialogs in use: the Qt ones unless a test installed its own.
UserDialogs &dialogs();
// Installs a replacement (not owned); nullptr goes back to the Qt dialogs.
void setDialogs(UserDialogs *replacement);

// What a message box offers and answers by itself: the buttons (none given means OK),
// the default button (the requested one when offered, else the first in the box's
// order: OK, Yes, No, Abort, Retry, Ignore, Cancel) and the answer of Escape or
// closing the box: Cancel when offered, OK for a box with OK alone, else NoButton — such
// a question (Yes/No, Abort/Retry/Ignore) must be answered and Escape does nothing.
MsgButtons offeredButtons(const MessageRequest &request);
MsgButton defaultButtonOf(const MessageRequest &request);
MsgButton escapeButtonOf(const MessageRequest &request);
// The Czech caption of a button ("OK", "Zrušit", "Ano", "Ne", ...).
QString buttonText(MsgButton button);

// Shorthand for the common case.
MsgButton messageBox(const QString &text, const QString &title, MsgButtons buttons = MsgButton::Ok,
                     MsgIcon icon = MsgIcon::None, MsgButton defaultButton = MsgButton::NoButton,
                     QWidget *parent = nullptr);

} // namespace platform
