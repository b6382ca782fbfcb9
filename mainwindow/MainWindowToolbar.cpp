#include "MainWindow.h"
#include "host/CommandIds.h"
#include "lists/IconTables.h"

#include <QAction>
#include <QSignalBlocker>
#include <QToolBar>
#include <optional>

namespace {

struct ToolbarEntry
{
    std::optional<Command> key; // none: a separator
    const char16_t *toolTip;
    int picture;
};

// The 35 buttons in toolbar order; each key runs its command.
const ToolbarEntry toolbarTable[] = {
    {std::nullopt, nullptr, 0},
    {Command::NewFile, u"Nový  ...", 17},
    {Command::OpenFile, u"Otevři ...", 1},
    {Command::SaveFile, u"Ulož ...", 2},
    {std::nullopt, nullptr, 0},
    {Command::Print, u"Vytiskni údaje", 3},
    {std::nullopt, nullptr, 0},
    {Command::ReadFromPhone, u"Načíst data z telefonu ...", 4},
    {Command::WriteToPhone, u"Aktualizovat data v telefonu ...", 5},
    {std::nullopt, nullptr, 0},
    {Command::Synchronize, u"Synchronizovat telefonní seznam ...", 41},
    {std::nullopt, nullptr, 0},
    {Command::NewEntry, u"Nová položka tlf. seznamu ...", 6},
    {Command::EditEntry, u"Upravit položku tlf. seznamu ...", 7},
    {Command::NewSMS, u"Vytvořit novou zprávu ...", 8},
    {Command::ReplyToSMS, u"Odpovědět odesílateli ...", 40},
    {Command::NewAlarm, u"Nový alarm ...", 19},
    {Command::EditAlarm, u"Upravit alarm ...", 20},
    {Command::Delete, u"Smazat položku ...", 10},
    {Command::Find, u"Najdi ...        F3", 11},
    {std::nullopt, nullptr, 0},
    {Command::Calendar, u"Kalendář ...        (F5) ", 35},
    {Command::SendSMS, u"Poslat zprávu ...        (F7) ", 12},
    {Command::ModemDial, u"Vytočit na modemu ...        (F8)", 18},
    {std::nullopt, nullptr, 0},
    {Command::PhoneInfo, u"Informace o telefonu ...", 13},
    {std::nullopt, nullptr, 0},
    {Command::ATConsole, u"AT konzole ...", 14},
    {Command::QuickConfig, u"Rychlé načtení konfigurace     (Ctrl+Q)", 38},
    {Command::Settings, u"Nastavení programu ...", 15},
    {std::nullopt, nullptr, 0},
    {Command::NavigationPanel, u"Navigační panel       (Ctrl+G)", 26},
    {Command::SMSPreview, u"Náhled na SMS", 28},
    {std::nullopt, nullptr, 0},
    {Command::Help, u"O aplikaci ...", 36},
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
        if (!entry.key) {
            m_toolbarButtons.append(m_toolbar->addSeparator());
            continue;
        }
        const Command key = *entry.key;
        QAction *button = m_toolbar->addAction(MainIcon(entry.picture), QString());
        button->setObjectName(keyOf(key).toString());
        button->setData(keyOf(key).toString());
        button->setToolTip(QString::fromUtf16(entry.toolTip));
        // No caption of its own; screen readers read the tool tip.
        if (QWidget *widget = m_toolbar->widgetForAction(button))
            widget->setAccessibleName(button->toolTip().simplified());
        // Two-state keys: their pressed look mirrors the check mark of their menu item.
        button->setCheckable(key == Command::NavigationPanel || key == Command::SMSPreview);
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
        m_buttonsByCommand[static_cast<std::size_t>(key)] = button;
    }
}

QAction *MainWindow::ToolbarButton(Command command) const
{
    const auto index = static_cast<std::size_t>(command);
    return index < m_buttonsByCommand.size() ? m_buttonsByCommand[index] : nullptr;
}

QAction *MainWindow::ToolbarButtonAt(int n) const
{
    return n >= 1 && n <= m_toolbarButtons.size() ? m_toolbarButtons[n - 1] : nullptr;
}
