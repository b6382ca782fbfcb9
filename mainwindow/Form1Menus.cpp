#include "Form1.h"
#include "CommandIds.h"
#include "TabControl.h"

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

QAction *Form1::addMenuItem(QMenu *menu, QStringView name, const QString &caption,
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

QAction *Form1::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
        m_menuItems.insert(name, separator);
    }
    return separator;
}

QMenu *Form1::addSubMenu(QMenu *menu, const QString &name, const QString &caption)
{
    QMenu *sub = menu->addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    m_menuItems.insert(name, sub->menuAction());
    return sub;
}

QAction *Form1::MenuItem(QStringView name) const
{
    return m_menuItems.value(name.toString(), nullptr);
}

QMenu *Form1::TopMenus(int index) const
{
    return index >= 0 && index < m_topMenus.size() ? m_topMenus[index] : nullptr;
}

void Form1::buildMenus()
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

    mnuSoubor = top(S("mnuSoubor"), S("&Soubor"));
    connect(mnuSoubor, &QMenu::aboutToShow, this, &Form1::mnuSoubor_Click);
    addMenuItem(mnuSoubor, MenuItemName::mnuSouborNew, S("Nový ..."), K(Qt::CTRL | Qt::Key_N), CommandKey::NewFile);
    addMenuItem(mnuSoubor, MenuItemName::mnuOtevriSoubor, S("Otevřít ..."), K(Qt::CTRL | Qt::Key_O), CommandKey::Open);
    addMenuItem(mnuSoubor, MenuItemName::mnuUlozSoubor, S("Uložit"), K(Qt::CTRL | Qt::Key_U), CommandKey::Save);
    addMenuItem(mnuSoubor, MenuItemName::mnuUlozJako, S("Uložit jako ..."), K(Qt::CTRL | Qt::Key_J));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, MenuItemName::mnuNactiZTelefonu, S("Načíst data z telefonu ..."), K(Qt::CTRL | Qt::Key_R),
                CommandKey::Nacti);
    addMenuItem(mnuSoubor, MenuItemName::mnuUlozDoTelefonu, S("Aktualizovat data v telefonu ..."),
                K(Qt::CTRL | Qt::Key_W), CommandKey::Odesli);
    addMenuItem(mnuSoubor, MenuItemName::mnuSynchonize, S("Synchronizovat telefonní seznam ..."),
                K(Qt::CTRL | Qt::Key_Y), CommandKey::Sync);
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, MenuItemName::mnuReadSMSAll, S("Načíst SMS"), K(Qt::CTRL | Qt::Key_F6));
    addMenuItem(mnuSoubor, MenuItemName::mnuRulesEdit, S("Pravidla pro SMS ..."), K(Qt::CTRL | Qt::Key_M));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, MenuItemName::mnuTisk, S("Tiskni vše"), K(Qt::CTRL | Qt::Key_P), CommandKey::Print);
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, MenuItemName::mnuNaviPanel, S("Zobrazit panel navigace"), K(Qt::CTRL | Qt::Key_G))
        ->setCheckable(true);
    MenuItem(MenuItemName::mnuNaviPanel)->setChecked(true);
    addMenuItem(mnuSoubor, MenuItemName::mnuNastaveni, S("Nastavení ..."), K(Qt::CTRL | Qt::Key_S), CommandKey::Nastav);
    addMenuItem(mnuSoubor, MenuItemName::mnuTelefonQuickConfig, S("Rychlé načtení konfigurace"),
                K(Qt::CTRL | Qt::Key_Q), CommandKey::QuickConfig);
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, MenuItemName::mnuKonec, tabbed(u"Konec programu", u"Alt+F4"));

    mnuPolozky = top(S("mnuPolozky"), S("Se&znam"));
    connect(mnuPolozky, &QMenu::aboutToShow, this, &Form1::mnuPolozky_Click);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamEdit, S("Upravit ..."), {}, CommandKey::Edit);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamNew, S("Nová ..."), {}, CommandKey::New);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamDelete, tabbed(u"Smazat ...", u"Del"), {}, CommandKey::Delete);
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamReplace, tabbed(u"Nahradit ...", u"F4"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamNormalized, tabbed(u"Normalizovat ...", u"Ctrl+F4"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamCopy, S("Kopírovat na pozici ..."));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamMove, S("Přesunout na pozici ..."));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamInsertEmpty, S("Přidat prázdné"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamDelEmpty, S("Odebrat prázdné"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamCallOnPCl, tabbed(u"Vytočit přes modem ...", u"F8"), {},
                CommandKey::Modem);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSms, tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamNewAlarm, S("Nový alarm ..."));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSelection_2, S("Obrátit výběr"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSelection_3, S("Zrušit výběr"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSchranka_0, S("Kopírovat"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSchranka_1, S("Vyříznout"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamSchranka_2, S("Vložit ..."));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamPrint, S("Tiskni vybrané"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamRead, tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(mnuPolozky, MenuItemName::mnuSeznamWrite, S("Zapsat vybrané do tel. ...     "));

    mnuSMS = top(S("mnuSMS"), S("S&MS"));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSEdit, S("Zobrazit ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMS_asRead, tabbed(u"Označit jako přečtené", u"Alt+Num-"));
    addMenuItem(mnuSMS, MenuItemName::mnuSMS_asUnRead, tabbed(u"Označit jako nepřečtené", u"Alt+Num+"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSNew, S("Nová ..."), {}, CommandKey::SMSNew);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSUprav, S("Nová z vybrané ..."));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSave, S("Uložit vybranou do telefonu"));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSDelete, tabbed(u"Smazat ...", u"Del"), {}, CommandKey::Delete);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSUlozCislo, S("Uložit do tel. seznamu ... "));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSArchiv_0, S("Kopírovat vybrané do souboru ..."));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSArchiv_1, S("Přesunout vybrané do souboru ...   "));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSConcat, S("Sloučit vybrané zprávy ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSRules,
                tabbed(u"Aplikovat pravidla pro SMS ...         ", u"Ctrl+Shift+M"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSCallOnPCl, tabbed(u"Vytočit přes modem ...", u"F8"), {}, CommandKey::Modem);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSend_0, S("Odpovědět odesílateli ..."));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSend_1, S("Přeposlat text zprávy ..."));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSend_2, S("Odeslat vybranou SMS ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSendToMail_0, S("Odpovědět na mail (sms) ..."));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSendToMail_1, S("Poslat mail na adresu ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSelection_2, S("Obrátit výběr"));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSSelection_3, S("Zrušit výběr"));
    addSeparator(mnuSMS);
    QAction *preview = addMenuItem(mnuSMS, MenuItemName::mnuSMSPreview, S("Zobrazit náhled SMS"));
    preview->setCheckable(true);
    preview->setChecked(true);
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, MenuItemName::mnuSMSPrint, S("Tiskni vybrané"));
    addSeparator(mnuSMS, S("sepSMS14"));
    addMenuItem(mnuSMS, MenuItemName::mnuSMSReadNew, tabbed(u"Načíst nové (prázdné)", u"F6"));

    mnuVolani = top(S("mnuVolani"), S("&Volání"));
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniUlozit, S("Uložit do tel. seznamu ..."));
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniDel, tabbed(u"Smazat volaná čísla ...", u"Del"), {}, CommandKey::Delete);
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniModem, tabbed(u"Vytočit přes modem ...", u"F8"), {}, CommandKey::Modem);
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniSMS, tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniSelection_2, S("Obrátit výběr"));
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniSelection_3, S("Zrušit výběr"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniPrint, S("Tiskni vybrané"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, MenuItemName::mnuVolaniNacti, S("Načti všechna volání ..."));

    mnuAlarm = top(S("mnuAlarm"), S("&Alarmy"));
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmEdit, S("Upravit ..."), {}, CommandKey::AlarmEdit);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmActivate, S("Aktivovat"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmNew, S("Nový ..."), {}, CommandKey::AlarmNew);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmDelete, tabbed(u"Smazat ...", u"Del"), {}, CommandKey::Delete);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmFind, tabbed(u"Najít ...", u"F3"), {}, CommandKey::Find);
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmCalendar, S("Kalendář dle alarmu ...   "));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmCallOnPCl, tabbed(u"Vytočit přes modem ...", u"F8"), {}, CommandKey::Modem);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmCall, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmSMS, tabbed(u"Poslat SMS na ...", u"Ctrl+F7"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmSelection_1, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmSelection_2, S("Obrátit výběr"));
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmSelection_3, S("Zrušit výběr"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmPrint, S("Tiskni vybrané"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmRead, tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(mnuAlarm, MenuItemName::mnuAlarmWrite, S("Zapsat vybrané do telefonu ..."));

    mnuTelefon = top(S("mnuTelefon"), S("&Telefon"));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonInfo, S("Info a nastavení telefonu ...       "),
                K(Qt::CTRL | Qt::Key_I), CommandKey::Info);
    addSeparator(mnuTelefon, S("sep99"));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonSyncTime, S("Synchronizovat čas ..."), K(Qt::CTRL | Qt::Key_T));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonLockKeys, S("Zamčení klávesnice"), K(Qt::CTRL | Qt::Key_Z))
        ->setCheckable(true);
    QMenu *ring = addSubMenu(mnuTelefon, S("mnuTelefonZvoneniMain"), S("Mód zvonění"));
    addMenuItem(ring, MenuItemName::mnuTelefonZvoneni_0, S("Normální"), K(Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, MenuItemName::mnuTelefonZvoneni_1, S("Potichu"), K(Qt::CTRL | Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, MenuItemName::mnuTelefonZvoneni_2, S("Pípnout"), K(Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    addSeparator(ring);
    addMenuItem(ring, MenuItemName::mnuTelefonVibrace, S("Vibrace"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    QMenu *reports = addSubMenu(mnuTelefon, S("mnuTelefonSMSStatusMain"), S("Potvrzení o doručení SMS"));
    addMenuItem(reports, MenuItemName::mnuTelefonSMSStatus_1, S("zobrazit na displeji"))->setCheckable(true);
    addMenuItem(reports, MenuItemName::mnuTelefonSMSStatus_2, S("ukládat na SIM kartu      "),
                K(Qt::CTRL | Qt::Key_L))
        ->setCheckable(true);
    addSeparator(mnuTelefon, S("s4"));
    // Items of the tray icon's menu, which is this menu with a few items swapped.
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonCalendar, S("Kalendář ..."))->setVisible(false);
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonSMS, S("Poslat SMS ..."), {}, CommandKey::SMSSend)->setVisible(false);
    addSeparator(mnuTelefon, S("sepTelefonSms"))->setVisible(false);
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonWhoIsCalling, S("Zjistit volajícího"), K(Qt::Key_F9));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonAnswer, S("Přijmout hovor"), K(Qt::CTRL | Qt::Key_F9));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonHangUp, S("Ukončit hovor"), K(Qt::SHIFT | Qt::Key_F9));
    addMenuItem(mnuTelefon, MenuItemName::mnuSwOff, S("Vypnout telefon ..."));
    addSeparator(mnuTelefon, S("mnutelefonSep1"));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonTestKomunikace, S("Test komunikace"), K(Qt::Key_F11));
    addMenuItem(mnuTelefon, MenuItemName::mnuAT, S("AT konzole ..."), K(Qt::CTRL | Qt::Key_K), CommandKey::AT);
    addSeparator(mnuTelefon, S("mnutelefonSep"));
    addMenuItem(mnuTelefon, MenuItemName::mnuOperators, S("Seznam operátorů ..."));
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonObnovit, S("Obnovit okno"))->setVisible(false);
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonHideMenu, S("Zavřít menu"))->setVisible(false);
    addMenuItem(mnuTelefon, MenuItemName::mnuTelefonKonec, S("Ukončit program"))->setVisible(false);

    mnuPanel = top(S("mnuPanel"), S("&Navigace"));
    // Open, empty and synchronise belong to the panel's pop-up menu only.
    addMenuItem(mnuPanel, MenuItemName::mnuPanelOpen, S("Otevřít soubor ...   "))->setVisible(false);
    addMenuItem(mnuPanel, MenuItemName::mnuPanelClearFile, tabbed(u"Vyprázdnit soubor ...   ", u"Shift+Del"))
        ->setVisible(false);
    addMenuItem(mnuPanel, MenuItemName::mnuPanelSync, S("Synchronizovat ..."))->setVisible(false);
    addSeparator(mnuPanel, S("sepPanel1"))->setVisible(false);
    addMenuItem(mnuPanel, MenuItemName::mnuPanelColor, tabbed(u"Nastavit barvu ...", u"Ctrl+B"));
    addMenuItem(mnuPanel, MenuItemName::mnuPanelRename, tabbed(u"Změnit alias ...", u"F2"));
    addMenuItem(mnuPanel, MenuItemName::mnuPanelDelete, tabbed(u"Odstranit z panelu ...", u"Del"));
    addSeparator(mnuPanel, S("sepPanel2"));
    addMenuItem(mnuPanel, MenuItemName::mnuPanelUp, tabbed(u"Přesunout vzhůru", u"Ctrl+Up"));
    addMenuItem(mnuPanel, MenuItemName::mnuPanelDown, tabbed(u"Přesunout dolů", u"Ctrl+Dn"));
    addSeparator(mnuPanel, S("sepPanel3"));
    addMenuItem(mnuPanel, MenuItemName::mnuPanelExport, S("Export panelu ..."));

    mnuHelpMain = top(S("mnuHelpMain"), S("Nápo&věda"));
    addMenuItem(mnuHelpMain, MenuItemName::mnuHelp_0, S("WWW stránka"));
    addMenuItem(mnuHelpMain, MenuItemName::mnuHelp_1, S("Email kontakt"));
    addMenuItem(mnuHelpMain, MenuItemName::mnuHelp_2, S("Stažení upgrade"));
    addSeparator(mnuHelpMain);
    addMenuItem(mnuHelpMain, MenuItemName::mnuAbout, S("O aplikaci  ...              "), K(Qt::Key_F1), CommandKey::Help);

    // The busy state switches these eight, in this order.
    m_topMenus = {mnuSoubor, mnuPolozky, mnuTelefon, mnuVolani, mnuSMS, mnuAlarm, mnuPanel, mnuHelpMain};
}

bool Form1::itemIsWired(const QAction *item) const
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

bool Form1::IsMenuItemWired(QStringView itemName) const
{
    const QAction *item = MenuItem(itemName);
    return item && !item->isSeparator() && !item->menu() && itemIsWired(item);
}

void Form1::setItemEnabled(QAction *item, bool rule)
{
    if (item)
        item->setEnabled(rule && itemIsWired(item));
}

void Form1::runMenuItem(QAction *item)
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
        RunCommand(key);
}

void Form1::SetMenuHandler(QStringView itemName, CommandHandler handler)
{
    // An item the menus do not have is a programming error: it would never run.
    try {
        m_registry.setMenuItem(itemName, std::move(handler));
    } catch (const UnknownCommandName &error) {
        qFatal("SetMenuHandler: %s", error.what());
    }
    refreshCommandAvailability();
}

bool Form1::HasMenuHandler(QStringView itemName) const
{
    return m_registry.hasMenuItem(itemName);
}

void Form1::mnuUlozJako_Click()
{
    const int page = CurrentPage();
    if (m_services.SaveListFile && ListOfPage(page))
        m_services.SaveListFile(static_cast<ListKind>(page), *FilePathOfPage(page), true);
}

void Form1::mnuReadSMSAll_Click()
{
    if (IsBusy() || !m_services.ReadFromPhoneUnseen)
        return;
    // The read dialog ticks the lists by the current tab: the SMS list only.
    SSTab1->setCurrentIndex(1);
    m_services.ReadFromPhoneUnseen();
}
