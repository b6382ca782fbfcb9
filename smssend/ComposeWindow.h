#pragma once
// The compose-and-send window (objectName "Form8"): one message to one or many
// recipients, cut into parts, sent through the phone, or written unsent into the phone.
// Modeless beside the main window, which it keeps from input while it is open.

#include "platform/WaitCursor.h"

#include <QMainWindow>
#include <QPointer>

#include <optional>

class MainWindowHost;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class QTreeWidgetItem;

enum class ComposeMode { Send, NewInPhone, EmailReply };

// What an opener prepares.
struct ComposeRequest
{
    ComposeMode mode = ComposeMode::Send;
    QString recipients;
    QString text; // CR LF line breaks
    // A reply to a received message: the row to be marked "Přečtena+" after sending.
    QTreeWidgetItem *answeredRow = nullptr;
    bool reply = false;
    // Selection in the text (the e-mail reply selects the pattern's tail); -1 none.
    int selectionStart = -1;
    int selectionLength = 0;
};

class ComposeWindow : public QMainWindow
{
    Q_OBJECT
public:
    ComposeWindow(MainWindowHost &host, const ComposeRequest &request);
    ~ComposeWindow() override;

    // The window that is open, nullptr when none.
    static ComposeWindow *current();

    ComposeMode mode() const { return m_mode; }
    QString caption() const;
    // The send command (menu, toolbar, the error dialog's resend).
    void sendCommand();
    // The save command ("Uložit SMS do ..."); also Yes to the question on closing.
    void saveCommand();
    void previewCommand();
    void insertGroup();
    void saveGroup();
    void insertTextFile();
    void clearCommand();
    void showPicker();
    void pick();
    void recallHistory();
    void emailTemplate(int k);

    // Public state of the window.
    bool changed() const { return m_changed; } // Zmena
    bool allSent() const { return m_allSent; } // Vysledek
    bool busy() const;
    // The typed text (CR LF) and the signed message text.
    QString typedText() const;
    QString outgoingText() const;
    QString signedText() const;
    QString recipientsText() const;
    void setRecipientsText(const QString &text);
    QString sendState() const; // panel 5

    // Stores the message in the phone (the "Nová SMS" send, the error dialog): on success
    // the window closes. True when stored.
    bool storeInPhone(const QString &number, const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildWidgets();
    void buildMenusAndToolbar();
    void activate();
    void updateTextLimits();
    void updateSMSCounter();
    void updateRecipientInfo();
    void updateCommandStates();
    void setBusyState(bool busy);
    void signatureClicked();
    void perMessageOption(int which);
    void markAnsweredRow();
    void storeOptionKey(const QString &key, QCheckBox *box);
    void finishClose();
    int partLength() const;

    MainWindowHost &m_host;
    ComposeMode m_mode;
    QTreeWidgetItem *m_answeredRow = nullptr;
    bool m_reply = false;

    QTabWidget *m_tabs = nullptr;
    QPlainTextEdit *m_recipients = nullptr; // Text1
    QPlainTextEdit *m_text = nullptr;       // Text2
    QLineEdit *m_signature = nullptr;       // Text3
    QCheckBox *m_check[10] = {};            // Check1..Check9
    QListWidget *m_picker = nullptr;        // List1
    QToolBar *m_toolbar = nullptr;
    QAction *m_button[17] = {};             // toolbar buttons by index
    QMenu *m_menuSMS = nullptr;
    QMenu *m_menuEdit = nullptr;
    QMenu *m_menuOptions = nullptr;
    QAction *m_menuOptionsAction = nullptr;
    QAction *m_mnuSend = nullptr;
    QAction *m_mnuSave = nullptr;
    QAction *m_mnuPreview = nullptr;
    QAction *m_mnuClear = nullptr;
    QAction *m_mnuGrOpen = nullptr;
    QAction *m_mnuGrSave = nullptr;
    QAction *m_mnuTelBook = nullptr;
    QAction *m_mnuLastNumber = nullptr;
    QAction *m_mnuSaveChanged = nullptr;
    QAction *m_mnuAck = nullptr;
    QAction *m_mnuFlash = nullptr;
    QAction *m_mnuStatRepToSIM = nullptr;
    QAction *m_statRepSeparator = nullptr;
    QAction *m_mnuEmail[4] = {};
    QLabel *m_panel[6] = {};

    bool m_changed = false;
    bool m_allSent = false;
    bool m_sendConfirmed = false; // MultiSMS_OK
    int m_lastNumber = 0;
    int m_pickTarget = 0;         // Co: 1 the message text
    bool m_activated = false;
    bool m_closed = false;
    int m_runDepth = 0;
    bool m_inTextChange = false;
    int m_textLimit = 1600;
    int m_minimumWidth = 0;
    bool m_presetsLoaded = false;
    std::optional<platform::WaitCursor> m_waitCursor; // while a run keeps the window busy
};

// Opens the window for the request (a window already open is brought forward instead,
// with its contents kept).
ComposeWindow *OpenComposeWindow(MainWindowHost &host, const ComposeRequest &request);
