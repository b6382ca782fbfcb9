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
    // The caption of the send item where the opener gives one; "" the mode's own.
    QString sendItemCaption;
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

    // The host's window that is open (not yet closed), nullptr when none.
    static ComposeWindow *openIn(MainWindowHost &host);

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
    bool storeInPhone(const QString &number, const QString &text, const QString &asWritten = QString());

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
    void markAnsweredRow();
    void storeOptionKey(const QString &key, QCheckBox *box);
    void finishClose();
    QAction *templateItem(int k) const;
    // Ticks operator k's template item only.
    void tickTemplateItem(int k);
    int partLength() const;

    MainWindowHost &m_host;
    ComposeMode m_mode;
    QTreeWidgetItem *m_answeredRow = nullptr;
    bool m_reply = false;

    QTabWidget *m_tabs = nullptr;           // SSTab1
    QPlainTextEdit *m_recipients = nullptr; // Text1
    QPlainTextEdit *m_text = nullptr;       // Text2
    QLineEdit *m_signature = nullptr;       // Text3
    QListWidget *m_picker = nullptr;        // List1

    // The option boxes (objectName "Check" and the number).
    QCheckBox *m_flashCheck = nullptr;             // 1 "SplashSMS"
    QCheckBox *m_deliveryReportCheck = nullptr;    // 2 "AckSMS"
    QCheckBox *m_signatureCheck = nullptr;         // 3 "Sign"
    QCheckBox *m_ignoreDiacriticsCheck = nullptr;  // 4 "IgnoreDiakr"
    QCheckBox *m_closeAfterSendCheck = nullptr;    // 5 "CloseWndSendSMS"
    QCheckBox *m_markAnsweredCheck = nullptr;      // 6
    QCheckBox *m_previewBeforeSendCheck = nullptr; // 7 "SMSPreviewBeforeSend"
    QCheckBox *m_numberPartsCheck = nullptr;       // 8 "SMSMultiSMSNumber"
    QCheckBox *m_saveSentCheck = nullptr;          // 9

    // The toolbar (objectName "Toolbar1"); its buttons are known by their keys.
    QToolBar *m_toolbar = nullptr;
    QAction *m_sendButton = nullptr;           // "Send"
    QAction *m_saveButton = nullptr;           // "Save"
    QAction *m_previewButton = nullptr;        // "Preview"
    QAction *m_phoneBookButton = nullptr;      // "TelBook"
    QAction *m_insertTextButton = nullptr;     // "InsertText"
    QAction *m_emailButton = nullptr;          // "EMail"
    QAction *m_groupSeparator = nullptr;       // before the group buttons
    QAction *m_openGroupButton = nullptr;      // "GrOpen"
    QAction *m_saveGroupButton = nullptr;      // "GrSave"
    QAction *m_clearButton = nullptr;          // "Clear"
    QAction *m_perMessageSeparator = nullptr;  // before the two per-message options
    QAction *m_deliveryReportButton = nullptr; // "Ack": a report for this message
    QAction *m_flashButton = nullptr;          // "Flash": this message to the display

    // The menus.
    QMenu *m_smsMenu = nullptr;     // mnuSMS
    QMenu *m_editMenu = nullptr;    // mnuEdit
    QMenu *m_optionsMenu = nullptr; // mnuVolby
    QAction *m_optionsMenuAction = nullptr;
    QAction *m_sendItem = nullptr;           // mnuSend
    QAction *m_saveItem = nullptr;           // mnuSave
    QAction *m_previewItem = nullptr;        // mnuPreview
    QAction *m_clearItem = nullptr;          // mnuClear
    QAction *m_openGroupItem = nullptr;      // mnuGrOpen
    QAction *m_saveGroupItem = nullptr;      // mnuGrSave
    QAction *m_phoneBookItem = nullptr;      // mnuTelBook
    QAction *m_lastNumberItem = nullptr;     // mnuLastNumber
    QAction *m_askToSaveItem = nullptr;      // mnuSaveChanged
    QAction *m_deliveryReportItem = nullptr; // mnuVolby(0)
    QAction *m_flashItem = nullptr;          // mnuVolby(1)
    QAction *m_reportToSIMItem = nullptr;    // mnuStatRepToSIM
    QAction *m_reportToSIMSeparator = nullptr;
    // The SMS-to-e-mail templates, by operator number 1 to 3 (mnuEmail(1) ...).
    QAction *m_eurotelTemplateItem = nullptr;
    QAction *m_paegasTemplateItem = nullptr;
    QAction *m_oskarTemplateItem = nullptr;

    // The status panels (objectName "Panel" and the number).
    QLabel *m_lengthPanel = nullptr;         // 1: characters typed and left in the part
    QLabel *m_recipientCountPanel = nullptr; // 2
    QLabel *m_partCountPanel = nullptr;      // 3
    QLabel *m_unusedPanel = nullptr;         // 4: hidden
    QLabel *m_sendStatePanel = nullptr;      // 5: "Neodesl." / "Odeslána"

    bool m_changed = false;
    bool m_allSent = false;
    bool m_sendConfirmed = false; // MultiSMS_OK
    int m_lastNumber = 0;
    // Where a number picked from the phone book goes.
    enum class PickTarget { Recipients, Text };
    PickTarget m_pickTarget = PickTarget::Recipients;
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
