#include "MainWindow.h"
#include "TabControl.h"
#include "host/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

namespace {
// Property of a menu item that forwards to a toolbar key.
constexpr char CommandKeyProperty[] = "telkavoCommandKey";
constexpr char ItemNameProperty[] = "telkavoItemName";

QString tabbed(const char16_t *caption, const char16_t *hint)
{
    return QString::fromUtf16(caption) + QLatin1Char('\t') + QString::fromUtf16(hint);
}

// The item stands in the menu or in one of its sub-menus ("Mód zvonění" in "Telefon").
bool menuHolds(const QMenu *menu, const QAction *item)
{
    for (const QAction *entry : menu->actions()) {
        if (entry == item || (entry->menu() && menuHolds(entry->menu(), item)))
            return true;
    }
    return false;
}
} // namespace

QAction *MainWindow::addMenuItem(QMenu *menu, QStringView name, const QString &caption,
                                 const QKeySequence &shortcut, QStringView commandKey)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name.toString());
    item->setProperty(ItemNameProperty, name.toString());
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    if (!commandKey.isEmpty())
        item->setProperty(CommandKeyProperty, commandKey.toString());
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [this, item] { runMenuItem(item); });
    m_menuItems.insert(name.toString(), item);
    return item;
}

QAction *MainWindow::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
        m_menuItems.insert(name, separator);
    }
    return separator;
}

QMenu *MainWindow::addSubMenu(QMenu *menu, const QString &name, const QString &caption)
{
    QMenu *sub = menu->addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    m_menuItems.insert(name, sub->menuAction());
    return sub;
}

QAction *MainWindow::menuItem(QStringView name) const
{
    return m_menuItems.value(name.toString(), nullptr);
}

QMenu *MainWindow::TopMenus(int index) const
{
    return index >= 0 && index < m_topMenus.size() ? m_topMenus[index] : nullptr;
}

void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto top = [this, bar](const QString &name, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        m_menuItems.insert(name, menu->menuAction());
        return menu;
    };
    using K = QKeySequence;
    const auto S = [](const char *text) { return QString::fromUtf8(text); };

    m_fileMenu = top(S("mnuSoubor"), S("&Soubor"));
    connect(m_fileMenu, &QMenu::aboutToShow, this, &MainWindow::PrepareFileMenu);
    addMenuItem(m_fileMenu, MenuItemName::mnuSouborNew, S("Nový ..."), K(Qt::CTRL | Qt::Key_N),
                CommandKey::NewFile);
    addMenuItem(m_fileMenu, MenuItemName::mnuOtevriSoubor, S("Otevřít ..."), K(Qt::CTRL | Qt::Key_O),
                CommandKey::Open);
    addMenuItem(m_fileMenu, MenuItemName::mnuUlozSoubor, S("Uložit"), K(Qt::CTRL | Qt::Key_U),
                CommandKey::Save);
    addMenuItem(m_fileMenu, MenuItemName::mnuUlozJako, S("Uložit jako ..."), K(Qt::CTRL | Qt::Key_J));
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItemName::mnuNactiZTelefonu, S("Načíst data z telefonu ..."),
                K(Qt::CTRL | Qt::Key_R), CommandKey::Nacti);
    addMenuItem(m_fileMenu, MenuItemName::mnuUlozDoTelefonu, S("Aktualizovat data v telefonu ..."),
                K(Qt::CTRL | Qt::Key_W), CommandKey::Odesli);
    addMenuItem(m_fileMenu, MenuItemName::mnuSynchonize, S("Synchronizovat telefonní seznam ..."),
                K(Qt::CTRL | Qt::Key_Y), CommandKey::Sync);
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItemName::mnuReadSMSAll, S("Načíst SMS"), K(Qt::CTRL | Qt::Key_F6));
    addMenuItem(m_fileMenu, MenuItemName::mnuRulesEdit, S("Pravidla pro SMS ..."), K(Qt::CTRL | Qt::Key_M));
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItemName::mnuTisk, S("Tiskni vše"), K(Qt::CTRL | Qt::Key_P),
                CommandKey::Print);
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItemName::mnuNaviPanel, S("Zobrazit panel navigace"), K(Qt::CTRL | Qt::Key_G))
        ->setCheckable(true);
    menuItem(MenuItemName::mnuNaviPanel)->setChecked(true);
    addMenuItem(m_fileMenu, MenuItemName::mnuNastaveni, S("Nastavení ..."), K(Qt::CTRL | Qt::Key_S),
                CommandKey::Nastav);
    addMenuItem(m_fileMenu, MenuItemName::mnuTelefonQuickConfig, S("Rychlé načtení konfigurace"),
                K(Qt::CTRL | Qt::Key_Q), CommandKey::QuickConfig);
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItemName::mnuKonec, tabbed(u"Konec programu", u"Alt+F4"));

    m_phoneBookMenu = top(S("mnuPolozky"), S("Se&znam"));
    connect(m_phoneBookMenu, &QMenu::aboutToShow, this, &MainWindow::PreparePhoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamEdit, S("Upravit ..."), {}, CommandKey::Edit);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamNew, S("Nová ..."), {}, CommandKey::New);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamDelete, tabbed(u"Smazat ...", u"Del"), {},
                CommandKey::Delete);
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamFind, tabbed(u"Najít ...", u"F3"), {},
                CommandKey::Find);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamReplace, tabbed(u"Nahradit ...", u"F4"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamNormalized, tabbed(u"Normalizovat ...", u"Ctrl+F4"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamCopy, S("Kopírovat na pozici ..."));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamMove, S("Přesunout na pozici ..."));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamInsertEmpty, S("Přidat prázdné"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamDelEmpty, S("Odebrat prázdné"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamCallOnPCl, tabbed(u"Vytočit přes modem ...", u"F8"),
                {}, CommandKey::Modem);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSms,
                tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamNewAlarm, S("Nový alarm ..."));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSelection_2, S("Obrátit výběr"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSelection_3, S("Zrušit výběr"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSchranka_0, S("Kopírovat"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSchranka_1, S("Vyříznout"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamSchranka_2, S("Vložit ..."));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamPrint, S("Tiskni vybrané"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamRead, tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(m_phoneBookMenu, MenuItemName::mnuSeznamWrite, S("Zapsat vybrané do tel. ...     "));

    m_smsMenu = top(S("mnuSMS"), S("S&MS"));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSEdit, S("Zobrazit ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMS_asRead, tabbed(u"Označit jako přečtené", u"Alt+Num-"));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMS_asUnRead, tabbed(u"Označit jako nepřečtené", u"Alt+Num+"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSNew, S("Nová ..."), {}, CommandKey::SMSNew);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSUprav, S("Nová z vybrané ..."));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSave, S("Uložit vybranou do telefonu"));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSDelete, tabbed(u"Smazat ...", u"Del"), {}, CommandKey::Delete);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSUlozCislo, S("Uložit do tel. seznamu ... "));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSArchiv_0, S("Kopírovat vybrané do souboru ..."));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSArchiv_1, S("Přesunout vybrané do souboru ...   "));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSConcat, S("Sloučit vybrané zprávy ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSRules,
                tabbed(u"Aplikovat pravidla pro SMS ...         ", u"Ctrl+Shift+M"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSCallOnPCl, tabbed(u"Vytočit přes modem ...", u"F8"), {},
                CommandKey::Modem);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSend_0, S("Odpovědět odesílateli ..."));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSend_1, S("Přeposlat text zprávy ..."));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSend_2, S("Odeslat vybranou SMS ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSendToMail_0, S("Odpovědět na mail (sms) ..."));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSendToMail_1, S("Poslat mail na adresu ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSelection_2, S("Obrátit výběr"));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSSelection_3, S("Zrušit výběr"));
    addSeparator(m_smsMenu);
    QAction *preview = addMenuItem(m_smsMenu, MenuItemName::mnuSMSPreview, S("Zobrazit náhled SMS"));
    preview->setCheckable(true);
    preview->setChecked(true);
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSPrint, S("Tiskni vybrané"));
    addSeparator(m_smsMenu, S("sepSMS14"));
    addMenuItem(m_smsMenu, MenuItemName::mnuSMSReadNew, tabbed(u"Načíst nové (prázdné)", u"F6"));

    m_callsMenu = top(S("mnuVolani"), S("&Volání"));
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniUlozit, S("Uložit do tel. seznamu ..."));
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniDel, tabbed(u"Smazat volaná čísla ...", u"Del"), {},
                CommandKey::Delete);
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniModem, tabbed(u"Vytočit přes modem ...", u"F8"), {},
                CommandKey::Modem);
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniSMS, tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniSelection_2, S("Obrátit výběr"));
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniSelection_3, S("Zrušit výběr"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniPrint, S("Tiskni vybrané"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItemName::mnuVolaniNacti, S("Načti všechna volání ..."));

    m_alarmMenu = top(S("mnuAlarm"), S("&Alarmy"));
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmEdit, S("Upravit ..."), {}, CommandKey::AlarmEdit);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmActivate, S("Aktivovat"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmNew, S("Nový ..."), {}, CommandKey::AlarmNew);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmDelete, tabbed(u"Smazat ...", u"Del"), {},
                CommandKey::Delete);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmCalendar, S("Kalendář dle alarmu ...   "));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmCallOnPCl, tabbed(u"Vytočit přes modem ...", u"F8"), {},
                CommandKey::Modem);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmSMS, tabbed(u"Poslat SMS na ...", u"Ctrl+F7"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmSelection_2, S("Obrátit výběr"));
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmSelection_3, S("Zrušit výběr"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmPrint, S("Tiskni vybrané"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmRead, tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(m_alarmMenu, MenuItemName::mnuAlarmWrite, S("Zapsat vybrané do tel. ...     "));

    m_phoneMenu = top(S("mnuTelefon"), S("&Telefon"));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonInfo, S("Info a nastavení telefonu ...       "),
                K(Qt::CTRL | Qt::Key_I), CommandKey::Info);
    addSeparator(m_phoneMenu, S("sep99"));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonSyncTime, S("Synchronizovat čas ..."),
                K(Qt::CTRL | Qt::Key_T));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonLockKeys, S("Zamčení klávesnice"),
                K(Qt::CTRL | Qt::Key_Z))
        ->setCheckable(true);
    QMenu *ring = addSubMenu(m_phoneMenu, S("mnuTelefonZvoneniMain"), S("Mód zvonění"));
    addMenuItem(ring, MenuItemName::mnuTelefonZvoneni_0, S("Normální"), K(Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, MenuItemName::mnuTelefonZvoneni_1, S("Potichu"), K(Qt::CTRL | Qt::Key_F12))
        ->setCheckable(true);
    addMenuItem(ring, MenuItemName::mnuTelefonZvoneni_2, S("Pípnout"), K(Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    addSeparator(ring);
    addMenuItem(ring, MenuItemName::mnuTelefonVibrace, S("Vibrace"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    QMenu *reports = addSubMenu(m_phoneMenu, S("mnuTelefonSMSStatusMain"), S("Potvrzení o doručení SMS"));
    addMenuItem(reports, MenuItemName::mnuTelefonSMSStatus_1, S("zobrazit na displeji"))->setCheckable(true);
    addMenuItem(reports, MenuItemName::mnuTelefonSMSStatus_2, S("ukládat na SIM kartu      "),
                K(Qt::CTRL | Qt::Key_L))
        ->setCheckable(true);
    addSeparator(m_phoneMenu, S("s4"));
    // Items of the tray icon's menu, which is this menu with a few items swapped.
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonCalendar, S("Kalendář ..."))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonSMS, S("Poslat SMS ..."), {}, CommandKey::SMSSend)
        ->setVisible(false);
    addSeparator(m_phoneMenu, S("sepTelefonSms"))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonWhoIsCalling, S("Zjistit volajícího"), K(Qt::Key_F9));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonAnswer, S("Přijmout hovor"), K(Qt::CTRL | Qt::Key_F9));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonHangUp, S("Ukončit hovor"), K(Qt::SHIFT | Qt::Key_F9));
    addMenuItem(m_phoneMenu, MenuItemName::mnuSwOff, S("Vypnout telefon ..."));
    addSeparator(m_phoneMenu, S("mnutelefonSep1"));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonTestKomunikace, S("Test komunikace"), K(Qt::Key_F11));
    addMenuItem(m_phoneMenu, MenuItemName::mnuAT, S("AT konzole ..."), K(Qt::CTRL | Qt::Key_K),
                CommandKey::AT);
    addSeparator(m_phoneMenu, S("mnutelefonSep"));
    addMenuItem(m_phoneMenu, MenuItemName::mnuOperators, S("Seznam operátorů ..."));
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonObnovit, S("Obnovit okno"))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonHideMenu, S("Zavřít menu"))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItemName::mnuTelefonKonec, S("Ukončit program"))->setVisible(false);

    m_naviMenu = top(S("mnuPanel"), S("&Navigace"));
    // Open, empty and synchronise belong to the panel's pop-up menu only.
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelOpen, S("Otevřít soubor ...   "))->setVisible(false);
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelClearFile,
                tabbed(u"Vyprázdnit soubor ...   ", u"Shift+Del"))
        ->setVisible(false);
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelSync, S("Synchronizovat ..."))->setVisible(false);
    addSeparator(m_naviMenu, S("sepPanel1"))->setVisible(false);
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelColor, tabbed(u"Nastavit barvu ...", u"Ctrl+B"));
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelRename, tabbed(u"Změnit alias ...", u"F2"));
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelDelete, tabbed(u"Odstranit z panelu ...", u"Del"));
    addSeparator(m_naviMenu, S("sepPanel2"));
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelUp, tabbed(u"Přesunout vzhůru", u"Ctrl+Up"));
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelDown, tabbed(u"Přesunout dolů", u"Ctrl+Dn"));
    addSeparator(m_naviMenu, S("sepPanel3"));
    addMenuItem(m_naviMenu, MenuItemName::mnuPanelExport, S("Export panelu ..."));

    m_helpMenu = top(S("mnuHelpMain"), S("Nápo&věda"));
    addMenuItem(m_helpMenu, MenuItemName::mnuHelp_0, S("WWW stránka"));
    addMenuItem(m_helpMenu, MenuItemName::mnuHelp_1, S("Email kontakt"));
    addMenuItem(m_helpMenu, MenuItemName::mnuHelp_2, S("Stažení upgrade"));
    addSeparator(m_helpMenu);
    addMenuItem(m_helpMenu, MenuItemName::mnuAbout, S("O aplikaci  ...              "), K(Qt::Key_F1),
                CommandKey::Help);

    // The busy state switches these eight, in this order.
    m_topMenus = {m_fileMenu, m_phoneBookMenu, m_phoneMenu, m_callsMenu,
                  m_smsMenu,  m_alarmMenu,     m_naviMenu,  m_helpMenu};
}

bool MainWindow::itemIsWired(const QAction *item) const
{
    const QString name = item->property(ItemNameProperty).toString();
    // The window's own item that needs the list files.
    if (name == MenuItemName::mnuUlozJako && !m_services.SaveListFile)
        return false;
    if (name == MenuItemName::mnuReadSMSAll && !m_services.ReadFromPhoneUnseen)
        return false;
    if (m_registry.hasMenuItem(name))
        return true;
    const QString key = item->property(CommandKeyProperty).toString();
    return !key.isEmpty() && m_registry.hasCommand(key);
}

bool MainWindow::IsMenuItemWired(QStringView itemName) const
{
    const QAction *item = menuItem(itemName);
    return item && !item->isSeparator() && !item->menu() && itemIsWired(item);
}

void MainWindow::setItemEnabled(QAction *item, bool rule)
{
    if (item)
        item->setEnabled(rule && itemIsWired(item));
}

void MainWindow::runMenuItem(QAction *item)
{
    // While busy the top menus are disabled; their shortcut keys do nothing either, those
    // of their sub-menus included.
    for (QMenu *menu : std::as_const(m_topMenus)) {
        if (!menu->menuAction()->isEnabled() && menuHolds(menu, item))
            return;
    }
    // The check mark is the handler's to set: undo the toggle of the click.
    if (item->isCheckable()) {
        const QSignalBlocker quiet(item);
        item->setChecked(!item->isChecked());
    }
    const QString name = item->property(ItemNameProperty).toString();
    // Copied: the handler may replace itself.
    if (const CommandHandler run = m_registry.menuItem(name)) {
        run();
        return;
    }
    const QString key = item->property(CommandKeyProperty).toString();
    if (!key.isEmpty())
        runCommand(key);
}

void MainWindow::SaveListAs()
{
    const ListKind kind = currentList();
    if (m_services.SaveListFile && list(kind))
        m_services.SaveListFile(static_cast<ListKind>(kind), filePath(kind), true);
}

void MainWindow::ReadAllSMS()
{
    if (isBusy() || !m_services.ReadFromPhoneUnseen)
        return;
    // The read dialog ticks the lists by the current tab: the SMS list only.
    m_tabs->setCurrentIndex(1);
    m_services.ReadFromPhoneUnseen();
}
