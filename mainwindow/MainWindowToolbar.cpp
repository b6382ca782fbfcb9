#include "MainWindow.h"
#include "host/CommandIds.h"
#include "lists/IconTables.h"

#include <QAction>
#include <QSignalBlocker>
#include <QToolBar>

namespace {

struct ToolbarEntry
{
    const char16_t *key; // nullptr: a separator
    const char16_t *toolTip;
    int picture;
};

// The 35 buttons in toolbar order; the keys are the program's command names.
const ToolbarEntry toolbarTable[] = {
    {nullptr, nullptr, 0},
    {CommandKey::NewFile, u"Nový  ...", 17},
    {CommandKey::Open, u"Otevři ...", 1},
    {CommandKey::Save, u"Ulož ...", 2},
    {nullptr, nullptr, 0},
    {CommandKey::Print, u"Vytiskni údaje", 3},
    {nullptr, nullptr, 0},
    {CommandKey::Nacti, u"Načíst data z telefonu ...", 4},
    {CommandKey::Odesli, u"Aktualizovat data v telefonu ...", 5},
    {nullptr, nullptr, 0},
    {CommandKey::Sync, u"Synchronizovat telefonní seznam ...", 41},
    {nullptr, nullptr, 0},
    {CommandKey::New, u"Nová položka tlf. seznamu ...", 6},
    {CommandKey::Edit, u"Upravit položku tlf. seznamu ...", 7},
    {CommandKey::SMSNew, u"Vytvořit novou zprávu ...", 8},
    {CommandKey::SMSReplay, u"Odpovědět odesílateli ...", 40},
    {CommandKey::AlarmNew, u"Nový alarm ...", 19},
    {CommandKey::AlarmEdit, u"Upravit alarm ...", 20},
    {CommandKey::Delete, u"Smazat položku ...", 10},
    {CommandKey::Find, u"Najdi ...        F3", 11},
    {nullptr, nullptr, 0},
    {CommandKey::Calendar, u"Kalendář ...        (F5) ", 35},
    {CommandKey::SMSSend, u"Poslat zprávu ...        (F7) ", 12},
    {CommandKey::Modem, u"Vytočit na modemu ...        (F8)", 18},
    {nullptr, nullptr, 0},
    {CommandKey::Info, u"Informace o telefonu ...", 13},
    {nullptr, nullptr, 0},
    {CommandKey::AT, u"AT konzole ...", 14},
    {CommandKey::QuickConfig, u"Rychlé načtení konfigurace     (Ctrl+Q)", 38},
    {CommandKey::Nastav, u"Nastavení programu ...", 15},
    {nullptr, nullptr, 0},
    {CommandKey::Navi, u"Navigační panel       (Ctrl+G)", 26},
    {CommandKey::SMSPreview, u"Náhled na SMS", 28},
    {nullptr, nullptr, 0},
    {CommandKey::Help, u"O aplikaci ...", 36},
};

} // namespace

void MainWindow::buildToolbar()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setWindowTitle(QStringLiteral("Nástroje"));
    m_toolbar->setMovable(false);
    m_toolbar->setFloatable(false);
    m_toolbar->setIconSize(QSize(16, 16));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolbar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    for (const ToolbarEntry &entry : toolbarTable) {
        if (entry.key == nullptr) {
            m_toolbarButtons.append(m_toolbar->addSeparator());
            continue;
        }
        const QString key = QString::fromUtf16(entry.key);
        QAction *button = m_toolbar->addAction(MainIcon(entry.picture), QString());
        button->setObjectName(key);
        button->setData(key);
        button->setToolTip(QString::fromUtf16(entry.toolTip));
        // No caption of its own; screen readers read the tool tip.
        if (QWidget *widget = m_toolbar->widgetForAction(button))
            widget->setAccessibleName(button->toolTip().simplified());
        // Two-state keys: their pressed look mirrors the check mark of their menu item.
        button->setCheckable(key == CommandKey::Navi || key == CommandKey::SMSPreview);
        connect(button, &QAction::triggered, this, [this, button] {
            // A click on a two-state key must not flip it by itself: the action behind it
            // sets the pressed look from the menu item's check mark.
            if (button->isCheckable()) {
                const QSignalBlocker quiet(button);
                button->setChecked(!button->isChecked());
            }
            RunToolbarButton(button);
        });
        m_toolbarButtons.append(button);
        m_buttonsByKey.insert(key, button);
    }
}

QAction *MainWindow::ToolbarButton(QStringView key) const
{
    return m_buttonsByKey.value(key.toString(), nullptr);
}

QAction *MainWindow::ToolbarButtonAt(int n) const
{
    return n >= 1 && n <= m_toolbarButtons.size() ? m_toolbarButtons[n - 1] : nullptr;
}

int MainWindow::ToolbarButtonCount() const
{
    return int(m_toolbarButtons.size());
}
