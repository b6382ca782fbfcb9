#include "PhoneInfoWindow.h"

#include "IdentityPage.h"
#include "InfoPage.h"
#include "LogoPage.h"
#include "NetworkPage.h"
#include "ScanPage.h"
#include "SecurityPage.h"
#include "SettingsPage.h"
#include "host/BusyScope.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/Twips.h"
#include "platform/OpenChildWindow.h"
#include "platform/StoredWindowFrame.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The window's outer size as it was designed, in twips.
constexpr int DesignWidthTwips = 8280;
constexpr int DesignHeightTwips = 5265;

bool siemens()
{
    return Configuration.PhoneType == PhoneFamily::Siemens;
}

// The boxes and dialogs of platform/Dialogs: a message box, a file, input, colour or font dialog.
bool isStandardDialog(const QWidget *window)
{
    return qobject_cast<const QMessageBox *>(window) || qobject_cast<const QFileDialog *>(window) ||
           qobject_cast<const QInputDialog *>(window) || qobject_cast<const QColorDialog *>(window) ||
           qobject_cast<const QFontDialog *>(window);
}

} // namespace

PhoneInfoWindow *PhoneInfoWindow::Open(MainWindowHost &host)
{
    if (PhoneInfoWindow *open = Current(host))
        return open;
    PhoneInfoWindow *window = nullptr;
    {
        BusyScope busy(host);
        window = new PhoneInfoWindow(host);
        window->load();
        window->show();
        window->activateWindow();
    }
    return window;
}

PhoneInfoWindow *PhoneInfoWindow::Current(MainWindowHost &host)
{
    // Once closed it no longer counts, even before it is deleted.
    return platform::OpenChildWindow<PhoneInfoWindow>(
        host.dialogParent(), [](const PhoneInfoWindow &window) { return !window.m_unloaded; });
}

PhoneInfoWindow::PhoneInfoWindow(MainWindowHost &host)
    : QWidget(host.dialogParent(), Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_host(host), m_main(host.dialogParent())
{
    setObjectName(u"Form5"_s);
    setWindowTitle(u"Info a nastavení telefonu"_s);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(2);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"SSTab1"_s);
    layout->addWidget(m_tabs, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(u"StatusBar1"_s);
    m_statusBar->setSizeGripEnabled(false);
    m_statusPanel = new QLabel(m_statusBar);
    m_statusPanel->setObjectName(u"Panel1"_s);
    m_statusBar->addWidget(m_statusPanel, 1);
    m_progress = new QProgressBar(m_statusBar);
    m_progress->setObjectName(u"ProgressBar1"_s);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(TwipsToPixels(2400));
    m_statusBar->addPermanentWidget(m_progress);
    layout->addWidget(m_statusBar);

    // A page is added by its number and gets its tab in number order.
    addPage(0, new IdentityPage(*this));
    addPage(1, new SettingsPage(*this));
    addPage(2, new SecurityPage(*this));
    addPage(3, new LogoPage(*this));
    addPage(4, new ScanPage(*this));
    addPage(5, new NetworkPage(*this));
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { pageSwitch(); });
    m_pageStepLater = new QTimer(this);
    m_pageStepLater->setSingleShot(true);
    m_pageStepLater->setInterval(50);
    connect(m_pageStepLater, &QTimer::timeout, this, &PhoneInfoWindow::runPageStep);

    // Esc asks the window to close from wherever the focus is.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

PhoneInfoWindow::~PhoneInfoWindow()
{
    // However the window ends, the main window takes input again.
    if (m_main)
        m_main->setEnabled(true);
}

void PhoneInfoWindow::addPage(int number, InfoPage *page)
{
    m_pages.insert(number, page);
    m_tabs->insertTab(int(std::distance(m_pages.begin(), m_pages.find(number))), page, page->caption());
}

int PhoneInfoWindow::currentPageNumber() const
{
    return m_pages.key(static_cast<InfoPage *>(m_tabs->currentWidget()), 0);
}

void PhoneInfoWindow::showPage(int number)
{
    if (InfoPage *p = m_pages.value(number))
        m_tabs->setCurrentWidget(p);
}

void PhoneInfoWindow::setStatusText(const QString &text)
{
    m_statusPanel->setText(text);
}

QString PhoneInfoWindow::statusText() const
{
    return m_statusPanel->text();
}

bool PhoneInfoWindow::isBusy() const
{
    return !m_tabs->isEnabled();
}

bool PhoneInfoWindow::exchangeRunning() const
{
    return isBusy() || ExchangeInProgress();
}

void PhoneInfoWindow::setOtherPagesEnabled(InfoPage *keep, bool enabled)
{
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
        if (it.value() != keep)
            m_tabs->setTabEnabled(m_tabs->indexOf(it.value()), enabled && (siemens() || it.key() == 0));
}

PhoneInfoWindow::Busy::Busy(PhoneInfoWindow &window)
    : m_window(window), m_wasEnabled(window.m_tabs->isEnabled()), m_focus(window.focusWidget())
{
    m_window.m_tabs->setEnabled(false);
}

PhoneInfoWindow::Busy::~Busy()
{
    m_window.m_tabs->setEnabled(m_wasEnabled);
    // Disabled, the control lost the focus to whatever came next; it takes it back.
    if (m_wasEnabled && m_focus && m_focus->isEnabled() && m_focus->isVisible() &&
        m_window.focusWidget() != m_focus)
        m_focus->setFocus(Qt::OtherFocusReason);
}

platform::StoredWindowFrame PhoneInfoWindow::storedFrame() const
{
    // Without a stored position the window is centred on the screen of the main window.
    const QScreen *screen = m_main && m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const double centredTop = std::round(PixelsToTwips(area.height() - height()) / 2);
    const double centredLeft = std::round(PixelsToTwips(area.width() - width()) / 2);
    using Edge = platform::StoredWindowFrame::Edge;
    return StoredFrameOf(FramedWindow::PhoneInfo, {{Edge::Left, centredLeft}, {Edge::Top, centredTop}});
}

void PhoneInfoWindow::restorePosition()
{
    const QSize outer(TwipsToPixels(DesignWidthTwips), TwipsToPixels(DesignHeightTwips));
    setFixedSize(outer.expandedTo(minimumSizeHint()));
    storedFrame().restore(*this);
}

void PhoneInfoWindow::load()
{
    // The main window takes no input while this window is open; this window, its child,
    // stays usable.
    if (m_main)
        m_main->setEnabled(false);
    setEnabled(true);
    restorePosition();

    const bool full = siemens();
    for (auto it = m_pages.begin(); it != m_pages.end(); ++it) {
        it.value()->applyPhoneFamily(full);
        m_tabs->setTabEnabled(m_tabs->indexOf(it.value()), full || it.key() == 0);
    }
    if (Configuration.ReadInfo) {
        if (auto *identity = qobject_cast<IdentityPage *>(page(0))) {
            m_host.setStatusPanelText(MainPanel::Message, u"Načítám informace ... "_s);
            identity->readFromPhone();
            m_host.setStatusPanelText(MainPanel::Message, QString());
        }
    }
    for (InfoPage *p : std::as_const(m_pages))
        p->loadSettings();
}

void PhoneInfoWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!std::exchange(m_shownOnce, true))
        activated();
}

void PhoneInfoWindow::activated()
{
    // A deactivation while the steps below wait for the phone is recorded.
    m_active = true;
    MainState &state = m_host.state();
    const int wanted = siemens() && m_pages.contains(state.LastInfoTab) ? state.LastInfoTab : 0;
    if (currentPageNumber() == wanted)
        pageSwitch();
    else
        showPage(wanted);
    state.ActiveWindowId = ActiveWindow::PhoneInfo;
}

void PhoneInfoWindow::pageSwitch()
{
    if (siemens())
        m_host.state().LastInfoTab = currentPageNumber();
    setStatusText(QString());
    runPageStep();
}

void PhoneInfoWindow::runPageStep()
{
    // The settings and security pages read the phone: while another exchange still waits
    // (one that does not mark the window busy), their commands would go unanswered and show
    // a communication error, so the page's step runs once that exchange is over.
    if (m_unloaded)
        return;
    if (exchangeRunning()) {
        m_pageStepLater->start();
        return;
    }
    if (InfoPage *p = m_pages.value(currentPageNumber()))
        p->pageShown();
}

void PhoneInfoWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // One activation runs the activation steps once: the first showing counts as the
    // activation that follows it, and a question or file dialog over the window leaves it
    // the program's active window (a window of the program's own, such as the change-code
    // dialog, does not).
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow())
            m_active = m_active && isStandardDialog(QApplication::activeWindow());
        else if (m_shownOnce && !m_active && !isBusy())
            activated();
    }
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_main)
        m_main->showMinimized();
}

void PhoneInfoWindow::closeEvent(QCloseEvent *event)
{
    // Never closed under a running exchange; the main window stays disabled meanwhile.
    if (isBusy() || ExchangeInProgress()) {
        event->ignore();
        return;
    }
    for (InfoPage *p : std::as_const(m_pages))
        if (!p->mayClose()) {
            event->ignore();
            return;
        }
    unload();
    event->accept();
}

void PhoneInfoWindow::unload()
{
    if (std::exchange(m_unloaded, true))
        return;
    // Closed: "Info" opens a new window, even before this one is deleted (Current() passes
    // over it).
    if (m_main)
        m_main->setEnabled(true);
    m_host.state().ActiveWindowId = ActiveWindow::Main;
    for (InfoPage *p : std::as_const(m_pages))
        p->saveSettings();
    m_host.setStatusPanelText(MainPanel::Message, QString());
    storedFrame().save(*this);
    if (m_main && !m_main->isMinimized() && !m_main->isMaximized()) {
        m_main->activateWindow();
        m_host.focusActiveList();
    }
}
