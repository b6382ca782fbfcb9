/*
 * Counts the rows by direction when built, offers one check box per direction, and then works
 * through the rows by calling the caller's functions for each one. The whole run happens inside
 * run() on the window's own thread, so Esc, the interrupt button and a refused close only set
 * flags or are turned away, and the loop looks at them after each row. The counters and result
 * flags stay in the object after it closes, and the caller reads them there to decide whether its
 * table has to be compared and shown again.
 */
#include "SyncRunDialog.h"

#include "SyncTable.h"

#include "link/ATEngine.h"
#include "lists/Twips.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes the large bold arrow shown beside a direction. The colour is set for every state of the
// palette, so a disabled arrow keeps its blue or red.
QLabel *arrow(const QString &text, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

// The rows are a copy taken when the dialog opens: marks changed in the table later do not alter
// what this run does. The actions are called from run(), so whatever they capture must outlive the
// dialog.
SyncRunDialog::SyncRunDialog(QList<SyncRunRow> rows, SyncRunActions actions, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_rows(std::move(rows)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("frmSync_"));
    setWindowTitle(QStringLiteral("Synchronizovat "));
    if (parent)
        setWindowIcon(parent->windowIcon());
    // Rows marked "=", "?" or "" count for neither direction and are passed over in the run. Marks
    // ">", ">", "<", "=" give 2 for the PC and 1 for the phone.
    for (const SyncRunRow &row : std::as_const(m_rows)) {
        if (row.mark == SyncMark::ToPhone)
            ++m_inPhone;
        else if (row.mark == SyncMark::ToPC)
            ++m_inPC;
    }

    auto *choice = new QGridLayout;
    // Index 0 means into the PC and index 1 into the phone, here and in the three member arrays.
    // The counts and the captions must keep the same order.
    const int counts[] = {m_inPC, m_inPhone};
    const char16_t *captions[] = {u"položky v počítači  ", u"položky v telefonu  "};
    m_arrows[0] = arrow(QStringLiteral("→"), QColor(0, 0, 255), this);
    m_arrows[1] = arrow(QStringLiteral("←"), QColor(255, 0, 0), this);
    for (int i = 0; i < 2; ++i) {
        m_arrows[size_t(i)]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        m_directions[size_t(i)] = new QCheckBox(QString::fromUtf16(captions[i]), this);
        m_directions[size_t(i)]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        m_counts[size_t(i)] = new QLabel(QStringLiteral("počet : ") + QString::number(counts[i]), this);
        m_counts[size_t(i)]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        // A direction without rows is greyed and unticked; one with rows starts ticked, so OK
        // alone runs everything.
        const bool any = counts[i] > 0;
        m_arrows[size_t(i)]->setEnabled(any);
        m_directions[size_t(i)]->setEnabled(any);
        m_counts[size_t(i)]->setEnabled(any);
        m_directions[size_t(i)]->setChecked(any);
        // Each direction takes two grid rows, 0 and 1 or 2 and 3: the arrow spans both, with the
        // check box above its count.
        choice->addWidget(m_arrows[size_t(i)], i * 2, 0, 2, 1);
        choice->addWidget(m_directions[size_t(i)], i * 2, 1);
        choice->addWidget(m_counts[size_t(i)], i * 2 + 1, 1);
        // Connected after setChecked() above, because updateOkButton() uses m_ok, which is created
        // only after this loop. An earlier toggle would reach a null pointer.
        connect(m_directions[size_t(i)], &QCheckBox::toggled, this, &SyncRunDialog::updateOkButton);
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    m_ok->setDefault(true);
    m_back = new QPushButton(QStringLiteral("Zpět"), this);
    m_back->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_back);
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addLayout(choice, 1);
    top->addLayout(buttons);

    m_progressPart = new QWidget(this);
    auto *line = new QFrame(m_progressPart);
    line->setFrameShape(QFrame::HLine);
    m_percent = new QLabel(QStringLiteral("0%"), m_progressPart);
    m_percent->setObjectName(QStringLiteral("Label3(0)"));
    m_percent->setAlignment(Qt::AlignCenter);
    m_bar = new QProgressBar(m_progressPart);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar counts hundredths of a percent, so showProgress() multiplies the whole percent by
    // 100.
    m_bar->setRange(0, 10000);
    m_bar->setTextVisible(false);
    auto *doneIcon = new QLabel(m_progressPart);
    doneIcon->setObjectName(QStringLiteral("Image1(0)"));
    doneIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16));
    m_doneLabel = new QLabel(QStringLiteral("0"), m_progressPart);
    m_doneLabel->setObjectName(QStringLiteral("Label3(1)"));
    auto *failedIcon = new QLabel(m_progressPart);
    failedIcon->setObjectName(QStringLiteral("Image1(1)"));
    failedIcon->setPixmap(style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(16, 16));
    m_failedLabel = new QLabel(QStringLiteral("0"), m_progressPart);
    m_failedLabel->setObjectName(QStringLiteral("Label3(2)"));
    m_interrupt = new QPushButton(QStringLiteral("Přerušit"), m_progressPart);
    m_interrupt->setObjectName(QStringLiteral("Command3"));
    auto *counters = new QHBoxLayout;
    counters->addWidget(doneIcon);
    counters->addWidget(m_doneLabel);
    counters->addSpacing(16);
    counters->addWidget(failedIcon);
    counters->addWidget(m_failedLabel);
    counters->addStretch();
    counters->addWidget(m_interrupt);
    auto *progress = new QVBoxLayout(m_progressPart);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->addWidget(line);
    progress->addWidget(m_percent);
    progress->addWidget(m_bar);
    progress->addLayout(counters);
    // Hidden until the run starts. With the fixed size constraint below, the dialog grows by
    // itself when run() shows this part.
    m_progressPart->hide();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_progressPart);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The dialog's width whatever its contents ask for.
    const QMargins margins = layout->contentsMargins();
    // The strut sets the least width of the area inside the margins, so the margins are taken off
    // the wanted outer width first.
    layout->addStrut(TwipsToPixels(4155) - margins.left() - margins.right());

    connect(m_ok, &QPushButton::clicked, this, &SyncRunDialog::run);
    connect(m_back, &QPushButton::clicked, this, [this] {
        if (!m_running)
            QDialog::reject();
    });
    connect(m_interrupt, &QPushButton::clicked, this, &SyncRunDialog::requestInterrupt);
    // Needed once by hand: the boxes were ticked before their signal was connected, so OK has not
    // yet been matched to them.
    updateOkButton();
}

// OK needs at least one ticked direction and no run in progress; run() also relies on this state
// as its own precondition.
void SyncRunDialog::updateOkButton()
{
    m_ok->setEnabled(!m_running && (m_directions[0]->isChecked() || m_directions[1]->isChecked()));
}

void SyncRunDialog::showProgress()
{
    // The total covers the ticked directions only, so a run of one direction still ends at 100.
    // With 2 rows for the PC and 1 for the phone, both ticked, the first finished row gives 33
    // percent and a bar value of 3300.
    const int total =
        (m_directions[0]->isChecked() ? m_inPC : 0) + (m_directions[1]->isChecked() ? m_inPhone : 0);
    const int percent = RunPercent(m_done, m_failed, total);
    m_bar->setValue(std::clamp(percent * 100, 0, 10000));
    m_percent->setText(QString::number(percent) + QStringLiteral(" %"));
    m_doneLabel->setText(QString::number(m_done));
    m_failedLabel->setText(QString::number(m_failed));
}

void SyncRunDialog::run()
{
    // run() is public, so it repeats the button's condition: a call during a run, or with no
    // direction ticked, does nothing.
    if (m_running || !m_ok->isEnabled())
        return;
    m_running = true;
    // Set before the first row and left set, so that the caller refreshes its view even when the
    // run stops early.
    m_ran = true;
    m_progressPart->show();
    m_done = 0;
    m_failed = 0;
    // Esc pressed before OK has set the flag as well; without this the question would come up
    // after the first row.
    m_esc = false;
    // An aborted read before leaves the flag set; from here on only a port error sets it.
    ClearAbortRequest();
    // Locking the check boxes also keeps the total in showProgress() constant for the whole run.
    for (QWidget *w : {static_cast<QWidget *>(m_ok), static_cast<QWidget *>(m_back),
                       static_cast<QWidget *>(m_directions[0]), static_cast<QWidget *>(m_directions[1]),
                       static_cast<QWidget *>(m_counts[0]), static_cast<QWidget *>(m_counts[1])})
        w->setEnabled(false);
    m_interrupt->setFocus();

    const bool intoPC = m_directions[0]->isChecked();
    const bool intoPhone = m_directions[1]->isChecked();
    for (const SyncRunRow &row : std::as_const(m_rows)) {
        if (row.mark == SyncMark::ToPhone && intoPhone) {
            if (m_actions.toPhone(row.position))
                ++m_done;
            else
                ++m_failed;
        } else if (row.mark == SyncMark::ToPC && intoPC) {
            // This action returns nothing, so the row counts as done. Pending events are handled
            // here to let a key press or a click on the interrupt button reach m_esc between rows.
            m_actions.toPC(row.position);
            ++m_done;
            QApplication::processEvents();
        }
        showProgress();
        if (AbortRequested()) {
            // The port failed and the user gave up (or errors are ignored): every further
            // row would only wait for its time-out.
            m_portError = true;
            // The port is checked before m_esc, so a port error ends the run without asking the
            // user anything.
            break;
        }
        // The question comes between rows, so a row is not left half copied by it. The status text
        // is cleared first.
        if (m_esc) {
            m_actions.status(QString());
            const platform::MsgButton answer = platform::messageBox(
                QStringLiteral("Opravdu přerušit synchronizaci položek ?   "),
                QStringLiteral("Synchronizace"), platform::MsgButton::Yes | platform::MsgButton::No,
                platform::MsgIcon::Warning, platform::MsgButton::Yes, this);
            if (answer == platform::MsgButton::Yes) {
                m_interrupted = true;
                break;
            }
            // Cleared after the answer No, so the run goes on and a later Esc asks again.
            m_esc = false;
        }
    }

    if (m_failed > 0)
        m_actions.status(QStringLiteral("Počet chybně zapsaných položek : ") + QString::number(m_failed));
    else
        m_actions.status(QString());
    // These texts replace the one set just above: after an interruption the count of failed rows
    // is no longer shown, while the port error text repeats both counts itself.
    if (m_interrupted)
        m_actions.status(QStringLiteral("Přerušeno uživatelem !"));
    else if (m_portError)
        m_actions.status(QStringLiteral("Synchronizace zastavena chybou COM portu !   Zapsáno : ") +
                         QString::number(m_done) + QStringLiteral(", chybně : ") + QString::number(m_failed));
    m_running = false;
    // The dialog ends as accepted whether the run finished or was stopped. The outcome is told by
    // interrupted(), stoppedByPortError() and the counts, not by the dialog's result.
    accept();
}

void SyncRunDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc is "Přerušit": before the run it changes nothing and the dialog stays open.
    if (event->key() == Qt::Key_Escape) {
        requestInterrupt();
        // The event stops here, since QDialog would answer Esc with reject() and close the dialog
        // when no run is going on.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SyncRunDialog::closeEvent(QCloseEvent *event)
{
    // Closing is refused while the run goes on.
    if (m_running) {
        // Unlike Esc, closing the window does not ask for an interruption; the attempt is simply
        // dropped.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Any other way that leads to a rejection during the run becomes an interruption request, so the
// dialog outlives the loop that uses its members.
void SyncRunDialog::reject()
{
    if (m_running)
        requestInterrupt();
    else
        QDialog::reject();
}
