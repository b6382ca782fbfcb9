#include "Form1.h"
#include "IconTables.h"

#include <QAction>
#include <QSignalBlocker>
#include <QToolBar>

namespace {

struct ToolbarEntry
{
    const char *key; // nullptr: a separator
    const char16_t *toolTip;
    int picture;
};

// The 35 buttons in toolbar order; the keys are the program's command names.
const ToolbarEntry toolbarTable[] = {
    {nullptr, nullptr, 0},
    {"NewFile", u"Nový  ...", 17},
    {"Open", u"Otevři ...", 1},
    {"Save", u"Ulož ...", 2},
    {nullptr, nullptr, 0},
    {"Print", u"Vytiskni údaje", 3},
    {nullptr, nullptr, 0},
    {"Nacti", u"Načíst data z telefonu ...", 4},
    {"Odesli", u"Aktualizovat data v telefonu ...", 5},
    {nullptr, nullptr, 0},
    {"Sync", u"Synchronizovat telefonní seznam ...", 41},
    {nullptr, nullptr, 0},
    {"New", u"Nová položka tlf. seznamu ...", 6},
    {"Edit", u"Upravit položku tlf. seznamu ...", 7},
    {"SMSNew", u"Vytvořit novou zprávu ...", 8},
    {"SMSReplay", u"Odpovědět odesílateli ...", 40},
    {"AlarmNew", u"Nový alarm ...", 19},
    {"AlarmEdit", u"Upravit alarm ...", 20},
    {"Delete", u"Smazat položku ...", 10},
    {"Find", u"Najdi ...        F3", 11},
    {nullptr, nullptr, 0},
    {"Calendar", u"Kalendář ...        (F5) ", 35},
    {"SMSSend", u"Poslat zprávu ...        (F7) ", 12},
    {"Modem", u"Vytočit na modemu ...        (F8)", 18},
    {nullptr, nullptr, 0},
    {"Info", u"Informace o telefonu ...", 13},
    {nullptr, nullptr, 0},
    {"AT", u"AT konzole ...", 14},
    {"QuickConfig", u"Rychlé načtení konfigurace     (Ctrl+Q)", 38},
    {"Nastav", u"Nastavení programu ...", 15},
    {nullptr, nullptr, 0},
    {"Navi", u"Navigační panel       (Ctrl+G)", 26},
    {"SMSPreview", u"Náhled na SMS", 28},
    {nullptr, nullptr, 0},
    {"Help", u"O aplikaci ...", 36},
};

} // namespace

void Form1::buildToolbar()
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setWindowTitle(QStringLiteral("Nástroje"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    for (const ToolbarEntry &entry : toolbarTable) {
        if (entry.key == nullptr) {
            m_toolbarButtons.append(Toolbar1->addSeparator());
            continue;
        }
        const QString key = QLatin1String(entry.key);
        QAction *button = Toolbar1->addAction(MainIcon(entry.picture), QString());
        button->setObjectName(key);
        button->setData(key);
        button->setToolTip(QString::fromUtf16(entry.toolTip));
        // No caption of its own; screen readers read the tool tip.
        if (QWidget *widget = Toolbar1->widgetForAction(button))
            widget->setAccessibleName(button->toolTip().simplified());
        // Two-state keys: their pressed look mirrors the check mark of their menu item.
        button->setCheckable(key == u"Navi" || key == u"SMSPreview");
        connect(button, &QAction::triggered, this, [this, button] {
            // A click on a two-state key must not flip it by itself: the action behind it
            // sets the pressed look from the menu item's check mark.
            if (button->isCheckable()) {
                const QSignalBlocker quiet(button);
                button->setChecked(!button->isChecked());
            }
            Toolbar1_ButtonClick(button);
        });
        m_toolbarButtons.append(button);
        m_buttonsByKey.insert(key, button);
    }
}

QAction *Form1::ToolbarButton(const QString &key) const
{
    return m_buttonsByKey.value(key, nullptr);
}

QAction *Form1::ToolbarButtonAt(int n) const
{
    return n >= 1 && n <= m_toolbarButtons.size() ? m_toolbarButtons[n - 1] : nullptr;
}

int Form1::ToolbarButtonCount() const
{
    return int(m_toolbarButtons.size());
}
