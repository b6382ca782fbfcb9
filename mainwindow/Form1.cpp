#include "Form1.h"
#include "CommandIds.h"

#include "Form9.h"
#include "IconTables.h"
#include "ReportList.h"
#include "StatusBarPanels.h"
#include "TabControl.h"
#include "Twips.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
Form1 *g_mainForm = nullptr;
}

Form1 *MainForm()
{
    return g_mainForm;
}

QString MainWindowCaption(int major, int minor, int revision)
{
    QString caption = QStringLiteral("Telkavo  %1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
    if (revision == 0)
        caption += QStringLiteral(" - ßeta");
    return caption;
}

Form1::Form1(const StartOptions &options, QWidget *parent) : QMainWindow(parent), m_options(options)
{
    g_mainForm = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(MainIcon(22));

    buildLists();
    buildCentralArea();
    buildStatusBars();
    buildToolbar();
    buildMenus();
    buildTimers();

    // The window's own commands; the other subsystems add theirs.
    SetCommandHandler(CommandKey::NewFile, [this] { NewFileCommand(); });
    SetCommandHandler(CommandKey::Navi, [this] { mnuNaviPanel_Click(); });
    SetCommandHandler(CommandKey::SMSPreview, [this] { mnuSMSPreview_Click(); });
    SetCommandHandler(CommandKey::Help, [this] { ShowAboutBox(this); });
    SetMenuHandler(MenuItemName::mnuNaviPanel, [this] { mnuNaviPanel_Click(); });
    SetMenuHandler(MenuItemName::mnuSMSPreview, [this] { mnuSMSPreview_Click(); });
    SetMenuHandler(MenuItemName::mnuKonec, [this] { close(); });
    SetMenuHandler(MenuItemName::mnuUlozJako, [this] { mnuUlozJako_Click(); });
    SetMenuHandler(MenuItemName::mnuReadSMSAll, [this] { mnuReadSMSAll_Click(); });
    const QStringView helpItems[] = {MenuItemName::mnuHelp_0, MenuItemName::mnuHelp_1, MenuItemName::mnuHelp_2};
    for (int i = 0; i < 3; ++i) {
        // A link whose address is not set stays greyed.
        if (!Form9::LinkAddress(i).isEmpty())
            SetMenuHandler(helpItems[i], [i] { Form9::Command1_Click(i); });
    }

    // The panel is shown as the window is designed; its key shows it pressed.
    ToolbarButton(CommandKey::Navi)->setChecked(MenuItem(MenuItemName::mnuNaviPanel)->isChecked());

    connect(SSTab1, &TabControl::tabClicked, this, &Form1::SSTab1_Click);
    // Opening "Telefon" and a click on a panel of the main status bar end a type-ahead
    // search, as opening "Soubor" does.
    connect(mnuTelefon, &QMenu::aboutToShow, this, &Form1::EndTypeAheadSearch);
    connect(StatusBar1, &StatusPanelBar::panelClicked, this, &Form1::EndTypeAheadSearch);
    setStatusSink(this);

    setupListBehaviour();
}

Form1::~Form1()
{
    if (&statusSink() == this)
        setStatusSink(nullptr);
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

void Form1::buildLists()
{
    using C = ReportList::Column;
    ListView1 = new ReportList;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumns({C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno "), 2000},
                           C{QStringLiteral("Telefonní číslo"), 2000},
                           C{QStringLiteral("VIP"), 751, Qt::AlignHCenter},
                           C{QStringLiteral("Poznámka"), 3000}});
    ListView2 = new ReportList;
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setColumns(
        {C{QStringLiteral("#"), 660},
         C{QStringLiteral("Stav"), 900, Qt::AlignLeft, QStringLiteral("Přečtena+")},
         C{QStringLiteral("Datum a čas"), 1600, Qt::AlignLeft, QStringLiteral("00/00/00,00:00:00")},
         C{QStringLiteral("Telefonní číslo"), 1700}, C{QStringLiteral("Text zprávy"), 6000}});
    ListView3 = new ReportList;
    ListView3->setObjectName(QStringLiteral("ListView3"));
    ListView3->setColumns({C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno"), 2000},
                           C{QStringLiteral("Telefonní číslo"), 2000},
                           C{QStringLiteral("Typ"), 1440, Qt::AlignLeft, QStringLiteral("Ztracené volání")}});
    ListView4 = new ReportList;
    ListView4->setObjectName(QStringLiteral("ListView4"));
    ListView4->setIconTable(ReportList::IconTable::AlarmTypes);
    ListView4->setColumns(
        {C{QStringLiteral("#"), 700},
         C{QStringLiteral("Datum a čas"), 1600, Qt::AlignLeft, QStringLiteral("0000/00/00  00:00")},
         C{QStringLiteral("Aktivní"), 1000, Qt::AlignHCenter}, C{QStringLiteral("Opakování"), 1400},
         C{QStringLiteral("Poznámka / Tel. číslo"), 2500}, C{QStringLiteral("Typ"), 500}});
    // The internal clipboard of phone-book rows: never shown.
    ListView5 = new ReportList(this);
    ListView5->setObjectName(QStringLiteral("ListView5"));
    ListView5->setColumns({C{QStringLiteral("#"), 660}, C{QStringLiteral("Jméno "), 2000},
                           C{QStringLiteral("Telefonní číslo"), 2000},
                           C{QStringLiteral("VIP"), 751, Qt::AlignHCenter},
                           C{QStringLiteral("Poznámka"), 3000}});
    ListView5->hide();
}

void Form1::buildCentralArea()
{
    auto *central = new QWidget(this);
    auto *row = new QHBoxLayout(central);
    row->setContentsMargins(2, 4, 2, 2);
    row->setSpacing(4);

    Frame2 = new QFrame(central);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    auto *panel = new QVBoxLayout(Frame2);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    auto *titleRow = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("&Panel navigace"), Frame2);
    Label2 = new QLabel(Frame2);
    Label2->setText(
        QStringLiteral("<a href=\"close\" style=\"text-decoration:none; color:palette(window-text)\">X</a>"));
    Label2->setToolTip(QStringLiteral("Vypnout panel"));
    connect(Label2, &QLabel::linkActivated, this, [this] { mnuNaviPanel_Click(); });
    titleRow->addWidget(Label1, 1);
    titleRow->addWidget(Label2);
    TreeView1 = new QTreeWidget(Frame2);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    Label1->setBuddy(TreeView1);
    panel->addLayout(titleRow);
    panel->addWidget(TreeView1, 1);
    Frame2->setFixedWidth(TwipsToPixels(2500));

    SSTab1 = new TabControl(central);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // All four captions always readable: the tab row never scrolls or elides.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideNone);

    auto page = [](QWidget *list) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(3, 3, 3, 3);
        l->addWidget(list);
        return std::pair{w, l};
    };
    SSTab1->addTab(page(ListView1).first, QStringLiteral("&Telefonní seznam"));

    auto [smsPage, smsLayout] = page(ListView2);
    SMSPreviewPane = new QWidget(smsPage);
    auto *preview = new QVBoxLayout(SMSPreviewPane);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->setSpacing(2);
    auto *header = new QHBoxLayout;
    Picture3 = new QLabel(SMSPreviewPane);
    Picture3->setFixedSize(18, 18);
    Text3 = new QLineEdit(SMSPreviewPane);
    Text3->setReadOnly(true);
    QFont bold = Text3->font();
    bold.setBold(true);
    Text3->setFont(bold);
    Text3->setFrame(false);
    Text3->setBackgroundRole(QPalette::Button);
    Text3->setAutoFillBackground(true);
    Text4 = new QLineEdit(QStringLiteral("0 zn."), SMSPreviewPane);
    Text4->setReadOnly(true);
    Text4->setFrame(false);
    Text4->setAlignment(Qt::AlignRight);
    Text4->setFixedWidth(TwipsToPixels(750));
    {
        QPalette grey = Text4->palette();
        grey.setColor(QPalette::Text, grey.color(QPalette::Disabled, QPalette::Text));
        Text4->setPalette(grey);
    }
    header->addWidget(Picture3);
    header->addWidget(Text3, 1);
    header->addWidget(Text4);
    Text2 = new QPlainTextEdit(SMSPreviewPane);
    Text2->setReadOnly(true);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setFixedHeight(TwipsToPixels(800));
    preview->addLayout(header);
    preview->addWidget(Text2);
    smsLayout->addWidget(SMSPreviewPane);
    SSTab1->addTab(smsPage, QStringLiteral("S&MS seznam"));
    SSTab1->addTab(page(ListView3).first, QStringLiteral("Seznam &volání"));
    SSTab1->addTab(page(ListView4).first, QStringLiteral("Seznam &alarmů"));

    row->addWidget(Frame2);
    row->addWidget(SSTab1, 1);
    setCentralWidget(central);
}

void Form1::buildStatusBars()
{
    // The position display stands at the top right, at the end of the menu bar, where it
    // takes no room from the tabs.
    StatusBar2 = new StatusPanelBar({{930, false}}, this);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    menuBar()->setCornerWidget(StatusBar2, Qt::TopRightCorner);

    StatusBar1 = new StatusPanelBar(
        {{2000, true}, {1300, false}, {1500, false}, {700, false}, {500, false}, {500, false}, {1900, false}},
        this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(StatusBar1);
    StatusBar1->setPanelText(2, QStringLiteral("ESC - přerušit "));
    StatusBar1->setPanelText(3, QStringLiteral("  bez názvu  "));
    StatusBar1->setPanelText(4, QStringLiteral("*ALM*"));
    StatusBar1->setPanelToolTip(4, QStringLiteral("Upozornění na aktivní alarm"));
    StatusBar1->setPanelText(5, QStringLiteral("VOL"));
    StatusBar1->setPanelToolTip(5, QStringLiteral("Automatická detekce volání"));
    StatusBar1->setPanelText(6, QStringLiteral("SMS"));
    StatusBar1->setPanelToolTip(6, QStringLiteral("Automatická detekce SMS"));
    StatusBar1->setPanelText(7, QStringLiteral("COM1"));
    StatusBar1->setPanelToolTip(7, QStringLiteral("Stav komunikace (červená=komunikace probíhá)"));
    StatusBar1->setPanelPicture(7, PortIcon(PortPicture::Closed));

    // The type-ahead box of the phone book sits beside panel 1 while a search runs.
    Text1 = new QLineEdit(StatusBar1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setFixedWidth(TwipsToPixels(2000));
    StatusBar1->insertWidget(1, Text1);
    Text1->hide();
    StatusBar1->refreshLayout();
}

void Form1::buildTimers()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(10000);
}

ReportList *Form1::ListOfPage(int page) const
{
    switch (page) {
    case 0:
        return ListView1;
    case 1:
        return ListView2;
    case 2:
        return ListView3;
    case 3:
        return ListView4;
    default:
        return nullptr;
    }
}

QString *Form1::FilePathOfPage(int page)
{
    switch (page) {
    case 0:
        return &State.PhoneBookFilePath;
    case 1:
        return &State.SMSFilePath;
    case 2:
        return &State.CallsFilePath;
    case 3:
        return &State.AlarmFilePath;
    default:
        return nullptr;
    }
}

const QString *Form1::FilePathOfPage(int page) const
{
    return const_cast<Form1 *>(this)->FilePathOfPage(page);
}

bool *Form1::ModifiedFlagOfPage(int page)
{
    switch (page) {
    case 0:
        return &State.PhoneBookModified;
    case 1:
        return &State.SMSModified;
    case 3:
        return &State.AlarmsModified;
    default:
        return nullptr;
    }
}

int Form1::CurrentPage() const
{
    return SSTab1->currentIndex();
}

void Form1::setPortPicture(PortPicture picture)
{
    StatusBar1->setPanelPicture(7, PortIcon(picture));
}

void Form1::setStatusText(const QString &text)
{
    StatusBar1->setPanelText(1, text);
}

void Form1::setTrayBusy(bool busy)
{
    // The tray icons show it once they exist; the window keeps the state for them.
    m_trayBusy = busy;
}
