#include "MainWindow.h"
#include "host/CommandIds.h"

#include "AboutBox.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

QString MainWindowCaption(int major, int minor, int revision)
{
    QString caption = QStringLiteral("Telkavo  %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    if (revision == 0)
        caption += QStringLiteral(" - ßeta");
    return caption;
}

MainWindow::MainWindow(const StartOptions &options, QWidget *parent) : QMainWindow(parent), m_options(options)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(MainIcon(22));

    buildLists();
    buildCentralArea();
    buildStatusBars();
    buildToolbar();
    buildMenus();
    buildTimers();

    // The window's own commands; the other subsystems add theirs.
    registerCommand(Command::NewFile, [this] { NewFileCommand(); });
    registerCommand(Command::NavigationPanel, [this] { ToggleNaviPanel(); });
    registerCommand(Command::SMSPreview, [this] { ToggleSMSPreview(); });
    registerCommand(Command::Help, [this] { ShowAboutBox(this); });
    registerMenuItem(MenuItem::FileNavigationPanel, [this] { ToggleNaviPanel(); });
    registerMenuItem(MenuItem::SMSPreview, [this] { ToggleSMSPreview(); });
    registerMenuItem(MenuItem::FileExit, [this] { close(); });
    registerMenuItem(MenuItem::FileSaveAs, [this] { SaveListAs(); });
    registerMenuItem(MenuItem::FileReadAllSMS, [this] { ReadAllSMS(); });
    const MenuItem helpItems[] = {MenuItem::HelpWebPage, MenuItem::HelpEmail, MenuItem::HelpDownloadUpgrade};
    for (int i = 0; i < 3; ++i) {
        // A link whose address is not set stays greyed.
        if (!AboutBox::LinkAddress(i).isEmpty())
            registerMenuItem(helpItems[i], [i] { AboutBox::OpenLink(i); });
    }

    // The panel is shown as the window is designed; its key shows it pressed.
    ToolbarButton(Command::NavigationPanel)->setChecked(menuItem(MenuItem::FileNavigationPanel)->isChecked());

    connect(m_tabs, &TabControl::tabClicked, this,
            [this](int previousTab) { RefreshForTab(static_cast<ListKind>(previousTab)); });
    // A click on a panel of the main status bar ends a type-ahead search, as opening
    // "Soubor" or "Telefon" does.
    connect(m_mainStatusBar, &StatusPanelBar::panelClicked, this, &MainWindow::EndTypeAheadSearch);
    connect(m_mainStatusBar, &StatusPanelBar::panelDoubleClicked, this,
            [this](int panel) { hooks().runStatusPanelDoubleClick(panel); });
    setStatusSink(this);

    setupListBehaviour();
}

MainWindow::~MainWindow()
{
    if (&statusSink() == this)
        setStatusSink(nullptr);
}

void MainWindow::buildLists()
{
    using C = ReportList::Column;
    m_phoneBookList = new ReportList;
    m_phoneBookList->setObjectName(QStringLiteral("ListView1"));
    m_phoneBookList->setColumns({C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno "), 2000},
                                 C{QStringLiteral("Telefonní číslo"), 2000},
                                 C{QStringLiteral("VIP"), 751, Qt::AlignHCenter},
                                 C{QStringLiteral("Poznámka"), 3000}});
    m_smsList = new ReportList;
    m_smsList->setObjectName(QStringLiteral("ListView2"));
    m_smsList->setColumns(
        {C{QStringLiteral("#"), 660},
         C{QStringLiteral("Stav"), 900, Qt::AlignLeft, QStringLiteral("Přečtena+")},
         C{QStringLiteral("Datum a čas"), 1600, Qt::AlignLeft, QStringLiteral("00/00/00,00:00:00")},
         C{QStringLiteral("Telefonní číslo"), 1700}, C{QStringLiteral("Text zprávy"), 6000}});
    m_callList = new ReportList;
    m_callList->setObjectName(QStringLiteral("ListView3"));
    m_callList->setColumns(
        {C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno"), 2000},
         C{QStringLiteral("Telefonní číslo"), 2000},
         C{QStringLiteral("Typ"), 1440, Qt::AlignLeft, QStringLiteral("Ztracené volání")}});
    m_alarmList = new ReportList;
    m_alarmList->setObjectName(QStringLiteral("ListView4"));
    m_alarmList->setIconTable(ReportList::IconTable::AlarmTypes);
    m_alarmList->setColumns(
        {C{QStringLiteral("#"), 700},
         C{QStringLiteral("Datum a čas"), 1600, Qt::AlignLeft, QStringLiteral("0000/00/00  00:00")},
         C{QStringLiteral("Aktivní"), 1000, Qt::AlignHCenter}, C{QStringLiteral("Opakování"), 1400},
         C{QStringLiteral("Poznámka / Tel. číslo"), 2500}, C{QStringLiteral("Typ"), 500}});
    // The internal clipboard of phone-book rows: never shown.
    m_clipboardList = new ReportList(this);
    m_clipboardList->setObjectName(QStringLiteral("ListView5"));
    m_clipboardList->setColumns({C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno "), 2000},
                                 C{QStringLiteral("Telefonní číslo"), 2000},
                                 C{QStringLiteral("VIP"), 751, Qt::AlignHCenter},
                                 C{QStringLiteral("Poznámka"), 3000}});
    m_clipboardList->hide();
}

void MainWindow::buildCentralArea()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(2, 4, 2, 2);
    row->setSpacing(4);

    m_naviPanel = new QFrame(central);
    m_naviPanel->setObjectName(QStringLiteral("Frame2"));
    m_naviPanel->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto *panel = new QVBoxLayout(m_naviPanel);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    m_naviTitle = new QLabel(QStringLiteral("&Panel navigace"), m_naviPanel);
    m_naviTitle->setObjectName(QStringLiteral("Label1"));
    m_naviCloseMark = new QLabel(m_naviPanel);
    m_naviCloseMark->setObjectName(QStringLiteral("Label2"));
    m_naviCloseMark->setText(
        QStringLiteral("<a href=\"close\" style=\"text-decoration:none; color:palette(window-text)\">X</a>"));
    m_naviCloseMark->setToolTip(QStringLiteral("Vypnout panel"));
    connect(m_naviCloseMark, &QLabel::linkActivated, this, [this] { ToggleNaviPanel(); });
    titleRow->addWidget(m_naviTitle, 1);
    titleRow->addWidget(m_naviCloseMark);
    m_naviTree = new QTreeWidget(m_naviPanel);
    m_naviTree->setObjectName(QStringLiteral("TreeView1"));
    m_naviTree->setHeaderHidden(true);
    m_naviTitle->setBuddy(m_naviTree);
    panel->addLayout(titleRow);
    panel->addWidget(m_naviTree, 1);
    m_naviPanel->setFixedWidth(TwipsToPixels(2500));

    m_tabs = new TabControl(central);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    // All four captions always readable: the tab row never scrolls or elides.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);

    auto kind = [](QWidget *list) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(3, 3, 3, 3);
        l->addWidget(list);
        return std::pair{w, l};
    };
    m_tabs->addTab(kind(m_phoneBookList).first, QStringLiteral("&Telefonní seznam"));

    auto [smsPage, smsLayout] = kind(m_smsList);
    // The SMS preview's slot: the SMS subsystem puts its pane here.
    m_previewPane = new QWidget(smsPage);
    m_previewPane->setObjectName(QStringLiteral("SMSPreviewPane"));
    auto *preview = new QVBoxLayout(m_previewPane);
    preview->setContentsMargins(0, 0, 0, 0);
    smsLayout->addWidget(m_previewPane);
    m_tabs->addTab(smsPage, QStringLiteral("S&MS seznam"));
    m_tabs->addTab(kind(m_callList).first, QStringLiteral("Seznam &volání"));
    m_tabs->addTab(kind(m_alarmList).first, QStringLiteral("Seznam &alarmů"));

    row->addWidget(m_naviPanel);
    row->addWidget(m_tabs, 1);
    setCentralWidget(central);
}

void MainWindow::buildStatusBars()
{
    // The position display stands at the top right, at the end of the menu bar, where it
    // takes no room from the tabs.
    m_positionBar = new StatusPanelBar({{930, false}}, this);
    m_positionBar->setObjectName(QStringLiteral("StatusBar2"));
    menuBar()->setCornerWidget(m_positionBar, Qt::TopRightCorner);

    m_mainStatusBar = new StatusPanelBar(
        {{2000, true}, {1300, false}, {1500, false}, {700, false}, {500, false}, {500, false}, {1900, false}},
        this);
    m_mainStatusBar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(m_mainStatusBar);
    m_mainStatusBar->setPanelText(2, QStringLiteral("ESC - přerušit "));
    m_mainStatusBar->setPanelText(3, QStringLiteral("  bez názvu  "));
    m_mainStatusBar->setPanelText(4, QStringLiteral("*ALM*"));
    m_mainStatusBar->setPanelToolTip(4, QStringLiteral("Upozornění na aktivní alarm"));
    m_mainStatusBar->setPanelText(5, QStringLiteral("VOL"));
    m_mainStatusBar->setPanelToolTip(5, QStringLiteral("Automatická detekce volání"));
    m_mainStatusBar->setPanelText(6, QStringLiteral("SMS"));
    m_mainStatusBar->setPanelToolTip(6, QStringLiteral("Automatická detekce SMS"));
    m_mainStatusBar->setPanelText(7, QStringLiteral("COM1"));
    m_mainStatusBar->setPanelToolTip(7, QStringLiteral("Stav komunikace (červená=komunikace probíhá)"));
    m_mainStatusBar->setPanelPicture(7, PortIcon(PortPicture::Closed));

    // The type-ahead box of the phone book sits beside panel 1 while a search runs.
    m_searchBox = new QLineEdit(m_mainStatusBar);
    m_searchBox->setObjectName(QStringLiteral("Text1"));
    m_searchBox->setReadOnly(true);
    m_searchBox->setFrame(false);
    m_searchBox->setFixedWidth(TwipsToPixels(2000));
    m_mainStatusBar->insertWidget(1, m_searchBox);
    m_searchBox->hide();
    m_mainStatusBar->refreshLayout();
}

void MainWindow::buildTimers()
{
    m_detectionTimer = new QTimer(this);
    m_detectionTimer->setObjectName(QStringLiteral("Timer1"));
    m_alarmTimer = new QTimer(this);
    m_alarmTimer->setObjectName(QStringLiteral("Timer2"));
    m_alarmTimer->setInterval(10000);
}

QTimer *MainWindow::timer(MainTimer timer) const
{
    return timer == MainTimer::Detection ? m_detectionTimer : m_alarmTimer;
}

ReportList *MainWindow::list(ListKind kind) const
{
    switch (kind) {
    case ListKind::PhoneBook:
        return m_phoneBookList;
    case ListKind::SMS:
        return m_smsList;
    case ListKind::Calls:
        return m_callList;
    case ListKind::Alarms:
        return m_alarmList;
    }
    return nullptr;
}

QString MainWindow::listFile(ListKind kind) const
{
    return m_state.filePath(kind);
}

bool MainWindow::isListModified(ListKind kind) const
{
    return m_state.isModified(kind);
}

ListKind MainWindow::currentList() const
{
    return static_cast<ListKind>(m_tabs->currentIndex());
}

void MainWindow::setPortPicture(PortPicture picture)
{
    m_mainStatusBar->setPanelPicture(7, PortIcon(picture));
}

void MainWindow::setStatusText(const QString &text)
{
    m_mainStatusBar->setPanelText(1, text);
}

void MainWindow::setTrayBusy(bool)
{
    // The window has no tray picture of its own: the running window's icon shows it.
}
