#include "ReadProgressWindow.h"

#include "common/ProgramState.h"
#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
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

ReadProgressWindow::ReadProgressWindow(MainWindowHost &host, const PhoneBookReadPlan &plan, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_host(host), m_plan(plan)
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

    m_labels[0]->setEnabled(plan.sim);
    m_labels[1]->setEnabled(plan.phone);
    m_labels[2]->setEnabled(plan.special);
    m_labels[3]->setEnabled(Configuration.ReadEmpty);
    setMinimumWidth(300);
}

ReadProgressWindow::~ReadProgressWindow()
{
    SetReadStepLabels(nullptr);
}

void ReadProgressWindow::setLabelBold(int label, bool bold)
{
    if (label < 0 || label >= int(m_labels.size()))
        return;
    QFont font = m_labels[size_t(label)]->font();
    font.setBold(bold);
    m_labels[size_t(label)]->setFont(font);
    m_labels[size_t(label)]->repaint();
}

void ReadProgressWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Once the window is on the screen.
    QTimer::singleShot(0, this, &ReadProgressWindow::readAll);
}

void ReadProgressWindow::readAll()
{
    m_running = true;
    SetReadStepLabels(this);
    ReportList *list = m_host.list(ListKind::PhoneBook);
    // Rows come one by one; the list is drawn once at the end.
    list->setUpdatesEnabled(false);
    {
        const platform::WaitCursor hourglass;
        const SettingsRecord &c = Configuration;
        if (m_plan.sim && !AbortRequested)
            ReadPhoneBookRangeFast(m_host, m_plan.simFrom, m_plan.simTo);
        if (m_plan.phone && !AbortRequested)
            ReadPhoneBookRangeFast(m_host, m_plan.phoneFrom, m_plan.phoneTo);
        if (m_plan.special && c.SpecialMax > 0 && !AbortRequested)
            ReadPhoneBookRangeFast(m_host, c.SimMax + c.TelMax + 1, c.SimMax + c.TelMax + c.SpecialMax);

        m_host.setStatusPanelText(1, AbortRequested ? QStringLiteral("Přerušeno uživatelem !") : QString());
        if (!AbortRequested && Configuration.ReadEmpty) {
            setLabelBold(3, true);
            InsertFreePositions(m_host);
            m_host.setStatusPanelText(1, QString());
            setLabelBold(3, false);
        }
    }
    SetReadStepLabels(nullptr);
    m_running = false;
    accept();
    list->setUpdatesEnabled(true);
}

void ReadProgressWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        AbortRequested = true;
        m_host.setStatusPanelText(1, QStringLiteral("Stisknuta kláv. ESC  (načítání bude přerušeno) !"));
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
