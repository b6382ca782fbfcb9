/*
 * Reads the phone book range by range while a modal window shows the running step. The constructor
 * used fixes the mode: m_syncTarget is null for the read dialog's plan and set for the
 * synchronisation table, and it also decides where setPanel1() sends its texts. The first
 * showEvent() queues readAll(), which runs readForDialog() or readForSynchronisation() and then
 * closes the window. Esc only calls RequestAbort(); the read functions look at AbortRequested()
 * before later steps and skip them, and while m_running is set the window refuses to close.
 */
#include "ReadProgressWindow.h"

#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "phonebook/PhoneBookListCommands.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// CustomizeWindowHint drops the default title-bar buttons and no close-button hint is added back,
// so the title bar offers no button to close the window during a read.
constexpr Qt::WindowFlags ProgressWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
}

ReadProgressWindow::ReadProgressWindow(MainWindowHost &host, const PhoneBookReadPlan &plan, QWidget *parent)
    : QDialog(parent, ProgressWindowFlags), m_host(host), m_plan(plan)
{
    build();
    m_labels[0]->setEnabled(plan.sim);
    m_labels[1]->setEnabled(plan.phone);
    m_labels[2]->setEnabled(plan.special);
    m_labels[3]->setEnabled(Configuration.ReadEmpty);
    setMinimumHeight(TwipsToPixels(2000));
}

// Only the address of syncTarget is kept, so the table must outlive the read. m_plan stays at its
// defaults and is not used in this mode.
ReadProgressWindow::ReadProgressWindow(MainWindowHost &host, PhoneBookReadTarget &syncTarget,
                                       std::function<void()> merge, QWidget *parent)
    : QDialog(parent, ProgressWindowFlags), m_host(host), m_merge(std::move(merge)), m_syncTarget(&syncTarget)
{
    build();
    const SettingsRecord &c = Configuration;
    m_labels[0]->setEnabled(c.SimMax >= c.SimMin);
    m_labels[1]->setEnabled(c.TelMax >= c.TelMin);
    m_labels[2]->setEnabled(c.SpecialMax > 0);
    m_labels[4]->show();
    // Tall enough for the fifth label.
    setMinimumHeight(TwipsToPixels(2370));
}

void ReadProgressWindow::build()
{
    setObjectName(QStringLiteral("Form19"));
    setWindowTitle(QStringLiteral("Moment, probíhá načítání ..."));
    setModal(true);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto *steps = new QVBoxLayout;
    steps->setSpacing(2);
    const char16_t *captions[] = {u"seznam ze SIM karty", u"seznam z telefonu", u"speciální seznam (SIM)",
                                  u"doplnění prázdných pozic", u"porovnání seznamů"};
    // The caption order fixes the label indices used elsewhere: 0 to 2 are the memories, 3 is the
    // filling of free positions and 4 the comparison.
    for (size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = new QLabel(QString::fromUtf16(captions[i]), this);
        m_labels[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        steps->addWidget(m_labels[i]);
    }
    // The comparison belongs to the synchronisation window's read.
    m_labels[4]->hide();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addSpacing(8);
    layout->addLayout(steps, 1);
    layout->setContentsMargins(12, 10, 24, 12);
    setMinimumWidth(300);
}

void ReadProgressWindow::setPanel1(const QString &text)
{
    if (m_syncTarget)
        m_syncTarget->showProgress(text);
    else
        m_host.setStatusPanelText(MainPanel::Message, text);
}

void ReadProgressWindow::showEndText()
{
    setPanel1(AbortRequested() ? QStringLiteral("Přerušeno uživatelem !") : QString());
}

ReadProgressWindow::~ReadProgressWindow() = default;

void ReadProgressWindow::setLabelBold(int label, bool bold)
{
    if (label < 0 || label >= int(m_labels.size()))
        return;
    QFont font = m_labels[size_t(label)]->font();
    font.setBold(bold);
    m_labels[size_t(label)]->setFont(font);
    // repaint() draws at once, while update() would only queue the drawing until events are next
    // handled, which may be after the step has ended.
    m_labels[size_t(label)]->repaint();
}

void ReadProgressWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    // Set before the timer is queued, so showing the window again does not start a second read.
    m_started = true;
    // Once the window is on the screen.
    QTimer::singleShot(0, this, &ReadProgressWindow::readAll);
}

void ReadProgressWindow::readAll()
{
    m_running = true;
    ReportList *list = m_host.list(ListKind::PhoneBook);
    // Rows come one by one; the list is drawn once at the end.
    list->setUpdatesEnabled(false);
    {
        const platform::WaitCursor hourglass;
        if (m_syncTarget)
            readForSynchronisation();
        else
            readForDialog();
    }
    // Cleared before the window closes itself, because closeEvent() and reject() refuse while it
    // is set.
    m_running = false;
    accept();
    list->setUpdatesEnabled(true);
}

void ReadProgressWindow::readForSynchronisation()
{
    const SettingsRecord &c = Configuration;
    // TelBookQuickRead picks the reader in this mode only; readForDialog() uses the fast one for
    // its ranges regardless of that setting.
    const auto read = [this](MainWindowHost &host, int from, int to) {
        if (Configuration.TelBookQuickRead)
            ReadPhoneBookRangeFast(host, from, to, this, m_syncTarget);
        else
            ReadPhoneBookRange(host, from, to, this, m_syncTarget);
    };
    // A memory's positions begin at 1: phone position 0 would be the SIM's last one again.
    const int simFirst = std::max(1, c.SimMin);
    const int telFirst = std::max(1, c.TelMin);
    if (c.SimMax >= simFirst)
        read(m_host, simFirst, c.SimMax);
    // List positions number the memories one after another: SIM, phone, special. With SimMax 100,
    // TelMin 1, TelMax 50 and SpecialMax 10, the phone is read as 101 to 150 and the special list
    // as 151 to 160.
    if (c.TelMax >= telFirst && !AbortRequested())
        read(m_host, c.SimMax + telFirst, c.SimMax + c.TelMax);
    if (c.SpecialMax > 0 && !AbortRequested())
        read(m_host, c.SimMax + c.TelMax + 1, c.SimMax + c.TelMax + c.SpecialMax);
    showEndText();
    // After an abort the table may be only partly filled, so no free rows are inserted and the PC
    // list is not merged in.
    if (AbortRequested())
        return;
    setLabelBold(3, true);
    m_syncTarget->insertFreeRows();
    m_host.setStatusPanelText(MainPanel::Message, QString());
    setLabelBold(3, false);
    // The comparison's label stays bold until the window closes.
    setLabelBold(4, true);
    if (m_merge)
        m_merge();
}

void ReadProgressWindow::readForDialog()
{
    const SettingsRecord &c = Configuration;
    if (m_plan.sim && !AbortRequested())
        ReadPhoneBookRangeFast(m_host, m_plan.simFrom, m_plan.simTo, this);
    if (m_plan.phone && !AbortRequested())
        ReadPhoneBookRangeFast(m_host, m_plan.phoneFrom, m_plan.phoneTo, this);
    // The plan's phone positions already include SimMax, but it carries no bounds for the special
    // list, so they are worked out here from the configured sizes.
    if (m_plan.special && c.SpecialMax > 0 && !AbortRequested())
        ReadPhoneBookRangeFast(m_host, c.SimMax + c.TelMax + 1, c.SimMax + c.TelMax + c.SpecialMax, this);

    showEndText();
    if (!AbortRequested() && Configuration.ReadEmpty) {
        setLabelBold(3, true);
        InsertFreePositions(m_host);
        m_host.setStatusPanelText(MainPanel::Message, QString());
        setLabelBold(3, false);
    }
}

void ReadProgressWindow::keyPressEvent(QKeyEvent *event)
{
    // Esc is not handed to QDialog, whose own handling would call reject().
    if (event->key() == Qt::Key_Escape) {
        RequestAbort();
        setPanel1(QStringLiteral("Stisknuta kláv. ESC  (načítání bude přerušeno) !"));
        event->accept();
        return;
    }
    event->ignore();
}

void ReadProgressWindow::closeEvent(QCloseEvent *event)
{
    // The window closes itself when the read is done.
    if (m_running)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ReadProgressWindow::reject()
{
    if (!m_running)
        QDialog::reject();
}
