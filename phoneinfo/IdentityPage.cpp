/*
 * Builds the widgets of the page and moves their contents to and from a PhoneInfoFields value,
 * which the phone and report functions work on instead of on the widgets. A read or a write takes
 * a snapshot with fields() under the window's busy state and lets the phone function change that
 * copy. The read then puts the whole copy back through setFields(), the write only the told flags.
 * The lit-bar counts and the told flags cannot be taken from any box's text, so members carry them
 * from one snapshot to the next.
 */
#include "IdentityPage.h"

#include "InfoRead.h"
#include "InfoReplies.h"
#include "InfoReport.h"
#include "PhoneInfoWindow.h"
#include "files/FileErrorText.h"
#include "files/PrintList.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

const QColor LitBar(0, 192, 0);

QLabel *label(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

} // namespace

IdentityPage::IdentityPage(PhoneInfoWindow &window) : InfoPage(nullptr), m_window(window)
{
    setObjectName(u"Page0"_s);
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 4, 4, 4);

    // ---- left: what the phone tells about itself ----
    auto *info = new QGroupBox(u"Informace o telefonu "_s, this);
    auto *grid = new QGridLayout(info);
    grid->setVerticalSpacing(2);
    m_makerModel = readOnlyBox(u"Text2"_s);
    m_firmware = readOnlyBox(u"Text3"_s);
    m_imei = readOnlyBox(u"Text4"_s);
    m_imsi = readOnlyBox(u"Text5"_s);
    m_sim = readOnlyBox(u"Text8"_s);
    m_smsCentre = readOnlyBox(u"Text7"_s);
    m_operator = readOnlyBox(u"Text6"_s);
    m_areaCode = readOnlyBox(u"Text12(0)"_s);
    m_cellId = readOnlyBox(u"Text12(1)"_s);
    m_cellDescription = readOnlyBox(u"Text16"_s);
    int row = 0;
    // Fills the next grid row: caption in column 0, box across columns 1 and 2, because the cell
    // row below needs those two columns separately. labelOut keeps the labels that
    // applyPhoneFamily() has to grey later.
    const auto addRow = [&](const QString &caption, QLineEdit *box, QLabel **labelOut = nullptr) {
        QLabel *l = label(caption, box, info);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row++, 1, 1, 2);
        if (labelOut)
            *labelOut = l;
    };
    addRow(u"Výrobce / Model :"_s, m_makerModel);
    addRow(u"Verze firmware :"_s, m_firmware);
    addRow(u"IMEI :"_s, m_imei);
    addRow(u"IMSI :"_s, m_imsi);
    addRow(u"SIM :"_s, m_sim, &m_simLabel);
    addRow(u"Číslo střed. SMS :"_s, m_smsCentre);
    addRow(u"Aktivní operátor :"_s, m_operator, &m_operatorLabel);
    // One caption serves three boxes, so its buddy is the first of them; the description gets a
    // full-width row of its own.
    m_cellLabel = label(u"LAC, Cell ID, BTS :"_s, m_areaCode, info);
    grid->addWidget(m_cellLabel, row, 0);
    grid->addWidget(m_areaCode, row, 1);
    grid->addWidget(m_cellId, row++, 2);
    grid->addWidget(m_cellDescription, row++, 0, 1, 3);

    m_read = new QPushButton(u"Načíst ú&daje"_s, info);
    m_read->setObjectName(u"Command1"_s);
    m_print = new QPushButton(u"&Tisknout"_s, info);
    m_print->setObjectName(u"Command6(0)"_s);
    m_save = new QPushButton(u"&Uložit do ..."_s, info);
    m_save->setObjectName(u"Command6(1)"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_read);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    grid->addLayout(buttons, row++, 0, 1, 3);
    columns->addWidget(info, 3);

    // ---- right: own numbers, battery and signal ----
    auto *right = new QVBoxLayout;
    auto *own = new QGroupBox(u"Vlastní čísla "_s, this);
    auto *ownGrid = new QGridLayout(own);
    ownGrid->setVerticalSpacing(2);
    ownGrid->addWidget(new QLabel(u"Jméno"_s, own), 0, 1);
    ownGrid->addWidget(new QLabel(u"Tel. číslo"_s, own), 0, 2);
    // Object names count from 0, the shown row numbers and the phone's slots from 1: row k holds
    // slot k + 1. The maximum lengths bind text put in by setFields() as well as typed text.
    for (int k = 0; k < 5; ++k) {
        m_ownNames[k] = new QLineEdit(own);
        m_ownNames[k]->setObjectName(u"Text1(%1)"_s.arg(k));
        m_ownNames[k]->setMaxLength(14);
        m_ownNumbers[k] = new QLineEdit(own);
        m_ownNumbers[k]->setObjectName(u"Text0(%1)"_s.arg(k));
        m_ownNumbers[k]->setMaxLength(20);
        ownGrid->addWidget(new QLabel(QString::number(k + 1) + u'.', own), k + 1, 0);
        ownGrid->addWidget(m_ownNames[k], k + 1, 1);
        ownGrid->addWidget(m_ownNumbers[k], k + 1, 2);
    }
    m_write = new QPushButton(own);
    m_write->setObjectName(u"Command15"_s);
    m_write->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    m_write->setToolTip(u"Zapsat vlastní čísla do telefonu"_s);
    ownGrid->addWidget(m_write, 6, 2, Qt::AlignRight);
    right->addWidget(own);

    auto *levels = new QGroupBox(this);
    auto *levelsRow = new QHBoxLayout(levels);
    m_battery = readOnlyBox(u"Text19"_s);
    m_signal = readOnlyBox(u"Text20"_s);
    for (QLineEdit *box : {m_battery, m_signal}) {
        box->setAlignment(Qt::AlignCenter);
        // Measured on "-113 dBm", the text for signal value 0 and the longest SignalText() gives,
        // so the boxes need not grow after a read.
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(u"-113 dBm"_s) + 12);
    }
    for (int i = 0; i < 10; ++i) {
        m_bars[i] = new QFrame(levels);
        m_bars[i]->setObjectName(u"Shape1(%1)"_s.arg(i));
        m_bars[i]->setFrameShape(QFrame::Box);
        // Without its own background fill a frame would let the group box show through, and the
        // palette colour set by setBars() would not be seen.
        m_bars[i]->setAutoFillBackground(true);
        m_bars[i]->setFixedWidth(7);
    }
    // Lays out five bars from the lowest to the highest, 6, 10, 14, 18 and 22 pixels. The signal
    // group starts at index 5 and runs backwards, so its lowest bar is 9 and its highest 5.
    // setBars() uses the same index rule; change both together, or the wrong bars light up.
    const auto group = [&](QLineEdit *box, int first, bool fromSmallest) {
        auto *bars = new QHBoxLayout;
        bars->setSpacing(2);
        for (int n = 0; n < 5; ++n) {
            QFrame *bar = m_bars[fromSmallest ? first + n : first + 4 - n];
            bar->setFixedHeight(6 + 4 * n);
            bars->addWidget(bar, 0, Qt::AlignBottom);
        }
        levelsRow->addWidget(box);
        levelsRow->addLayout(bars);
    };
    group(m_battery, 0, true);
    levelsRow->addSpacing(8);
    group(m_signal, 5, false);
    right->addWidget(levels);
    right->addStretch(1);
    columns->addLayout(right, 2);

    // Gives the bars their unlit colour and sets both counts to zero, so a report made before the
    // first read finds a defined state.
    setBars(0, 5, true, 0);
    setBars(5, 5, false, 0);

    // The Tab key goes round the page: after "Uložit do ..." the first own name.
    setTabOrder(m_save, m_ownNames[0]);

    connect(m_read, &QPushButton::clicked, this, &IdentityPage::readFromPhone);
    connect(m_write, &QPushButton::clicked, this, &IdentityPage::writeOwnNumbers);
    connect(m_print, &QPushButton::clicked, this, &IdentityPage::printReport);
    connect(m_save, &QPushButton::clicked, this, &IdentityPage::saveReport);
}

// The box starts as a child of the page; adding it to a group's layout makes that group its
// parent.
QLineEdit *IdentityPage::readOnlyBox(const QString &name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(true);
    return box;
}

QString IdentityPage::caption() const
{
    return u"&Informace / Vlastní čísla"_s;
}

void IdentityPage::pageShown()
{
    m_read->setFocus();
}

// The read, print and save buttons stay usable for both families. Disabling m_write also blocks
// writeOwnNumbers(), which tests that state. The three own-number rows switched here are the ones
// the Sagem read fills, so with such a phone they show its numbers but cannot be edited.
void IdentityPage::applyPhoneFamily(bool siemens)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_operatorLabel, m_simLabel, m_cellLabel, m_areaCode,
                                                       m_cellId, m_cellDescription, m_write})
        w->setEnabled(siemens);
    for (int k = 0; k < 3; ++k) {
        m_ownNames[k]->setEnabled(siemens);
        m_ownNumbers[k]->setEnabled(siemens);
    }
}

// Battery bars are Shape1(0) to (4) from the smallest; signal bars Shape1(9) down to (5).
void IdentityPage::setBars(int first, int count, bool fromSmallest, int lit)
{
    // The group is told by its first index: 0 is the battery, anything else the signal. The count
    // is kept because fields() reports it from here and not from the colours.
    m_litBars[first == 0 ? 0 : 1] = lit;
    for (int n = 0; n < count; ++n) {
        // With two signal bars lit, n = 0 and 1 give frames 9 and 8, the two lowest.
        QFrame *bar = m_bars[fromSmallest ? first + n : first + count - 1 - n];
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, n < lit ? LitBar : palette().color(QPalette::Light));
        bar->setPalette(p);
        bar->setProperty("lit", n < lit);
    }
}

// Takes the boxes as they stand, so own names and numbers the user has edited but not written are
// part of the snapshot, and of a report too.
PhoneInfoFields IdentityPage::fields() const
{
    PhoneInfoFields f;
    f.makerModel = m_makerModel->text();
    f.firmware = m_firmware->text();
    f.imei = m_imei->text();
    f.imsi = m_imsi->text();
    f.sim = m_sim->text();
    f.smsCentre = m_smsCentre->text();
    f.operatorText = m_operator->text();
    f.areaCode = m_areaCode->text();
    f.cellId = m_cellId->text();
    f.cellDescription = m_cellDescription->text();
    f.battery = m_battery->text();
    f.signal = m_signal->text();
    f.batteryBars = m_litBars[0];
    f.signalBars = m_litBars[1];
    for (int k = 0; k < 5; ++k) {
        f.ownNames[k] = m_ownNames[k]->text();
        f.ownNumbers[k] = m_ownNumbers[k]->text();
        // The row's own state, also while the busy tab control greys every box.
        f.ownEnabled[k] = m_ownNumbers[k]->isEnabledTo(this);
    }
    f.ownTold = m_ownTold;
    return f;
}

// Overwrites every box, so the value should come from fields() and be changed from there; a fresh
// one would blank whatever the caller did not fill. Caret moves come after setText(), which itself
// leaves the caret at the end.
void IdentityPage::setFields(const PhoneInfoFields &f)
{
    m_makerModel->setText(f.makerModel);
    m_firmware->setText(f.firmware);
    m_imei->setText(f.imei);
    m_imsi->setText(f.imsi);
    m_sim->setText(f.sim);
    m_smsCentre->setText(f.smsCentre);
    m_operator->setText(f.operatorText);
    m_areaCode->setText(f.areaCode);
    m_cellId->setText(f.cellId);
    // Long values show from their start; the cell description keeps its caret at the end.
    for (QLineEdit *box : {m_makerModel, m_firmware, m_imei, m_imsi, m_sim, m_smsCentre, m_operator})
        box->home(false);
    m_cellDescription->setText(f.cellDescription);
    m_cellDescription->end(false);
    m_battery->setText(f.battery);
    m_signal->setText(f.signal);
    setBars(0, 5, true, f.batteryBars);
    setBars(5, 5, false, f.signalBars);
    m_ownTold = f.ownTold;
    for (int k = 0; k < 5; ++k) {
        m_ownNames[k]->setText(f.ownNames[k]);
        m_ownNumbers[k]->setText(f.ownNumbers[k]);
        m_ownNames[k]->setEnabled(f.ownEnabled[k]);
        m_ownNumbers[k]->setEnabled(f.ownEnabled[k]);
    }
}

void IdentityPage::readFromPhone()
{
    if (m_window.exchangeRunning())
        return;
    MainWindowHost &host = m_window.host();
    host.setStatusPanelText(MainPanel::Message, QString());
    // Lives until the function returns, so the early return after a communication error ends the
    // busy state too.
    PhoneInfoWindow::Busy busy(m_window);
    // Starts from the present contents because the Sagem read leaves some fields untouched, and
    // those must come back unchanged in setFields().
    PhoneInfoFields f = fields();
    // Every family other than Sagem takes the Siemens way.
    if (Configuration.PhoneType != PhoneFamily::Sagem) {
        // A plain AT tries the link first. If it fails, one command is lost instead of the whole
        // series, and the page keeps its old values because setFields() is not reached.
        if (!SendATCommand(u"AT"_s).isOk()) {
            ShowCommError();
            return;
        }
        ReadPhoneInfoSiemens(f);
    } else {
        ReadPhoneInfoSagem(f);
    }
    setFields(f);
}

void IdentityPage::writeOwnNumbers()
{
    // The button's own state is asked, up to this page only, so a direct call is refused as well
    // when the phone family has the write disabled.
    if (m_window.exchangeRunning() || !m_write->isEnabledTo(this))
        return;
    MainWindowHost &host = m_window.host();
    // Any answer but Yes ends here, before the phone is touched.
    if (platform::messageBox(u"Opravdu zapsat vlastní čísla do telefonu ?"_s, u"Pozor"_s,
                             MsgButton::Yes | MsgButton::No, platform::MsgIcon::Warning, MsgButton::No,
                             &m_window) != MsgButton::Yes)
        return;
    // Declared outside the block so that the message box opens only after the busy state has
    // ended.
    QString problems;
    {
        PhoneInfoWindow::Busy busy(m_window);
        PhoneInfoFields f = fields();
        problems = WriteOwnNumbers(host, f);
        // Just the told flags are taken back. The boxes keep what the user typed, so a refused row
        // can be corrected and written again.
        m_ownTold = f.ownTold;
    }
    if (!problems.isEmpty())
        platform::messageBox(problems, u"Pozor"_s, MsgButton::Ok, platform::MsgIcon::Warning, MsgButton::Ok,
                             &m_window);
}

QStringList IdentityPage::reportLines() const
{
    return PhoneInfoReportLines(fields(), platform::clock().now());
}

void IdentityPage::printReport()
{
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    PrintTextLines(reportLines(), u"Courier New CE"_s, 10, &m_window);
}

void IdentityPage::saveReport()
{
    platform::FileRequest request;
    request.title = u"Uložit údaje o telefonu"_s;
    request.filter = u"Textový soubor (*.txt);;Všechny soubory (*.*)"_s;
    request.parent = &m_window;
    const QString path = platform::dialogs().saveFile(request);
    if (path.isEmpty())
        return;
    // Remembered before the write, so the chosen path is kept even when saving fails.
    m_window.host().state().LastDialogFile = path;
    // The lambda limits the wait cursor to the write itself; it is gone before an error message
    // can open.
    const platform::FileResult written = [&] {
        const platform::WaitCursor hourglass;
        // The last line gets its CR LF as well, since join() puts one only between lines.
        return platform::WriteTextFileAtomically(path, reportLines().join(u"\r\n"_s) + u"\r\n"_s);
    }();
    // A failed save is told; the file as it was before stays.
    if (!written.ok())
        platform::messageBox(
            written.refusal != platform::FileRefusal::None ? platform::FileRefusalText(path, written.refusal)
                                                           : FileErrorMessage(path, written.error),
            u"Chyba"_s, MsgButton::Ok, platform::MsgIcon::Critical, MsgButton::Ok, &m_window);
}
