#include "Form1.h"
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

QAction *Form1::addMenuItem(QMenu *menu, const QString &name, const QString &caption,
                            const QKeySequence &shortcut, const QString &commandKey)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setProperty(ItemNameProperty, name);
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    if (!commandKey.isEmpty())
        item->setProperty(CommandKeyProperty, commandKey);
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [this, item] { runMenuItem(item); });
    m_menuItems.insert(name, item);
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

QAction *Form1::MenuItem(const QString &name) const
{
    return m_menuItems.value(name, nullptr);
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
    addMenuItem(mnuSoubor, S("mnuSouborNew"), S("Nový ..."), K(Qt::CTRL | Qt::Key_N), S("NewFile"));
    addMenuItem(mnuSoubor, S("mnuOtevriSoubor"), S("Otevřít ..."), K(Qt::CTRL | Qt::Key_O), S("Open"));
    addMenuItem(mnuSoubor, S("mnuUlozSoubor"), S("Uložit"), K(Qt::CTRL | Qt::Key_U), S("Save"));
    addMenuItem(mnuSoubor, S("mnuUlozJako"), S("Uložit jako ..."), K(Qt::CTRL | Qt::Key_J));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, S("mnuNactiZTelefonu"), S("Načíst data z telefonu ..."), K(Qt::CTRL | Qt::Key_R),
                S("Nacti"));
    addMenuItem(mnuSoubor, S("mnuUlozDoTelefonu"), S("Aktualizovat data v telefonu ..."),
                K(Qt::CTRL | Qt::Key_W), S("Odesli"));
    addMenuItem(mnuSoubor, S("mnuSynchonize"), S("Synchronizovat telefonní seznam ..."),
                K(Qt::CTRL | Qt::Key_Y), S("Sync"));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, S("mnuReadSMSAll"), S("Načíst SMS"), K(Qt::CTRL | Qt::Key_F6));
    addMenuItem(mnuSoubor, S("mnuRulesEdit"), S("Pravidla pro SMS ..."), K(Qt::CTRL | Qt::Key_M));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, S("mnuTisk"), S("Tiskni vše"), K(Qt::CTRL | Qt::Key_P), S("Print"));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, S("mnuNaviPanel"), S("Zobrazit panel navigace"), K(Qt::CTRL | Qt::Key_G))
        ->setCheckable(true);
    MenuItem(S("mnuNaviPanel"))->setChecked(true);
    addMenuItem(mnuSoubor, S("mnuNastavení"), S("Nastavení ..."), K(Qt::CTRL | Qt::Key_S), S("Nastav"));
    addMenuItem(mnuSoubor, S("mnuTelefonQuickConfig"), S("Rychlé načtení konfigurace"),
                K(Qt::CTRL | Qt::Key_Q), S("QuickConfig"));
    addSeparator(mnuSoubor);
    addMenuItem(mnuSoubor, S("mnuKonec"), tabbed(u"Konec programu", u"Alt+F4"));

    mnuPolozky = top(S("mnuPolozky"), S("Se&znam"));
    connect(mnuPolozky, &QMenu::aboutToShow, this, &Form1::mnuPolozky_Click);
    addMenuItem(mnuPolozky, S("mnuSeznamEdit"), S("Upravit ..."), {}, S("Edit"));
    addMenuItem(mnuPolozky, S("mnuSeznamNew"), S("Nová ..."), {}, S("New"));
    addMenuItem(mnuPolozky, S("mnuSeznamDelete"), tabbed(u"Smazat ...", u"Del"), {}, S("Delete"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, S("mnuSeznamFind"), tabbed(u"Najít ...", u"F3"), {}, S("Find"));
    addMenuItem(mnuPolozky, S("mnuSeznamReplace"), tabbed(u"Nahradit ...", u"F4"));
    addMenuItem(mnuPolozky, S("mnuSeznamNormalized"), tabbed(u"Normalizovat ...", u"Ctrl+F4"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, S("mnuSeznamCopy"), S("Kopírovat na pozici ..."));
    addMenuItem(mnuPolozky, S("mnuSeznamMove"), S("Přesunout na pozici ..."));
    addMenuItem(mnuPolozky, S("mnuSeznamInsertEmpty"), S("Přidat prázdné"));
    addMenuItem(mnuPolozky, S("mnuSeznamDelEmpty"), S("Odebrat prázdné"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, S("mnuSeznamCallOnPCl"), tabbed(u"Vytočit přes modem ...", u"F8"), {},
                S("Modem"));
    addMenuItem(mnuPolozky, S("mnuSeznamCall"), tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(mnuPolozky, S("mnuSeznamSms"), tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addMenuItem(mnuPolozky, S("mnuSeznamNewAlarm"), S("Nový alarm ..."));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, S("mnuSeznamSelection(1)"), tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuPolozky, S("mnuSeznamSelection(2)"), S("Obrátit výběr"));
    addMenuItem(mnuPolozky, S("mnuSeznamSelection(3)"), S("Zrušit výběr"));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, S("mnuSeznamSchranka(0)"), S("Kopírovat"));
    addMenuItem(mnuPolozky, S("mnuSeznamSchranka(1)"), S("Vyříznout"));
    addMenuItem(mnuPolozky, S("mnuSeznamSchranka(2)"), S("Vložit ..."));
    addSeparator(mnuPolozky);
    addMenuItem(mnuPolozky, S("mnuSeznamPrint"), S("Tiskni vybrané"));
    addMenuItem(mnuPolozky, S("mnuSeznamRead"), tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(mnuPolozky, S("mnuSeznamWrite"), S("Zapsat vybrané do tel. ...     "));

    mnuSMS = top(S("mnuSMS"), S("S&MS"));
    addMenuItem(mnuSMS, S("mnuSMSEdit"), S("Zobrazit ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMS_asRead"), tabbed(u"Označit jako přečtené", u"Alt+Num-"));
    addMenuItem(mnuSMS, S("mnuSMS_asUnRead"), tabbed(u"Označit jako nepřečtené", u"Alt+Num+"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSNew"), S("Nová ..."), {}, S("SMSNew"));
    addMenuItem(mnuSMS, S("mnuSMSUprav"), S("Nová z vybrané ..."));
    addMenuItem(mnuSMS, S("mnuSMSSave"), S("Uložit vybranou do telefonu"));
    addMenuItem(mnuSMS, S("mnuSMSDelete"), tabbed(u"Smazat ...", u"Del"), {}, S("Delete"));
    addMenuItem(mnuSMS, S("mnuSMSFind"), tabbed(u"Najít ...", u"F3"), {}, S("Find"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSUlozCislo"), S("Uložit do tel. seznamu ... "));
    addMenuItem(mnuSMS, S("mnuSMSArchiv(0)"), S("Kopírovat vybrané do souboru ..."));
    addMenuItem(mnuSMS, S("mnuSMSArchiv(1)"), S("Přesunout vybrané do souboru ...   "));
    addMenuItem(mnuSMS, S("mnuSMSConcat"), S("Sloučit vybrané zprávy ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSRules"),
                tabbed(u"Aplikovat pravidla pro SMS ...         ", u"Ctrl+Shift+M"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSCallOnPCl"), tabbed(u"Vytočit přes modem ...", u"F8"), {}, S("Modem"));
    addMenuItem(mnuSMS, S("mnuSMSCall"), tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSSend(0)"), S("Odpovědět odesílateli ..."));
    addMenuItem(mnuSMS, S("mnuSMSSend(1)"), S("Přeposlat text zprávy ..."));
    addMenuItem(mnuSMS, S("mnuSMSSend(2)"), S("Odeslat vybranou SMS ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSSendToMail(0)"), S("Odpovědět na mail (sms) ..."));
    addMenuItem(mnuSMS, S("mnuSMSSendToMail(1)"), S("Poslat mail na adresu ..."));
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSSelection(1)"), tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuSMS, S("mnuSMSSelection(2)"), S("Obrátit výběr"));
    addMenuItem(mnuSMS, S("mnuSMSSelection(3)"), S("Zrušit výběr"));
    addSeparator(mnuSMS);
    QAction *preview = addMenuItem(mnuSMS, S("mnuSMSPreview"), S("Zobrazit náhled SMS"));
    preview->setCheckable(true);
    preview->setChecked(true);
    addSeparator(mnuSMS);
    addMenuItem(mnuSMS, S("mnuSMSPrint"), S("Tiskni vybrané"));
    addSeparator(mnuSMS, S("sepSMS14"));
    addMenuItem(mnuSMS, S("mnuSMSReadNew"), tabbed(u"Načíst nové (prázdné)", u"F6"));

    mnuVolani = top(S("mnuVolani"), S("&Volání"));
    addMenuItem(mnuVolani, S("mnuVolaniUlozit"), S("Uložit do tel. seznamu ..."));
    addMenuItem(mnuVolani, S("mnuVolaniDel"), tabbed(u"Smazat volaná čísla ...", u"Del"), {}, S("Delete"));
    addMenuItem(mnuVolani, S("mnuVolaniFind"), tabbed(u"Najít ...", u"F3"), {}, S("Find"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, S("mnuVolaniModem"), tabbed(u"Vytočit přes modem ...", u"F8"), {}, S("Modem"));
    addMenuItem(mnuVolani, S("mnuVolaniCall"), tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(mnuVolani, S("mnuVolaniSMS"), tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, S("mnuVolaniSelection(1)"), tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuVolani, S("mnuVolaniSelection(2)"), S("Obrátit výběr"));
    addMenuItem(mnuVolani, S("mnuVolaniSelection(3)"), S("Zrušit výběr"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, S("mnuVolaniPrint"), S("Tiskni vybrané"));
    addSeparator(mnuVolani);
    addMenuItem(mnuVolani, S("mnuVolaniNacti"), S("Načti všechna volání ..."));

    mnuAlarm = top(S("mnuAlarm"), S("&Alarmy"));
    addMenuItem(mnuAlarm, S("mnuAlarmEdit"), S("Upravit ..."), {}, S("AlarmEdit"));
    addMenuItem(mnuAlarm, S("mnuAlarmActivate"), S("Aktivovat"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, S("mnuAlarmNew"), S("Nový ..."), {}, S("AlarmNew"));
    addMenuItem(mnuAlarm, S("mnuAlarmDelete"), tabbed(u"Smazat ...", u"Del"), {}, S("Delete"));
    addMenuItem(mnuAlarm, S("mnuAlarmFind"), tabbed(u"Najít ...", u"F3"), {}, S("Find"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, S("mnuAlarmCalendar"), S("Kalendář dle alarmu ...   "));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, S("mnuAlarmCallOnPCl"), tabbed(u"Vytočit přes modem ...", u"F8"), {}, S("Modem"));
    addMenuItem(mnuAlarm, S("mnuAlarmCall"), tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(mnuAlarm, S("mnuAlarmSMS"), tabbed(u"Poslat SMS na ...", u"Ctrl+F7"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, S("mnuAlarmSelection(1)"), tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(mnuAlarm, S("mnuAlarmSelection(2)"), S("Obrátit výběr"));
    addMenuItem(mnuAlarm, S("mnuAlarmSelection(3)"), S("Zrušit výběr"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, S("mnuAlarmPrint"), S("Tiskni vybrané"));
    addSeparator(mnuAlarm);
    addMenuItem(mnuAlarm, S("mnuAlarmRead"), tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(mnuAlarm, S("mnuAlarmWrite"), S("Zapsat vybrané do telefonu ..."));

    mnuTelefon = top(S("mnuTelefon"), S("&Telefon"));
    addMenuItem(mnuTelefon, S("mnuTelefonInfo"), S("Info a nastavení telefonu ...       "),
                K(Qt::CTRL | Qt::Key_I), S("Info"));
    addSeparator(mnuTelefon, S("sep99"));
    addMenuItem(mnuTelefon, S("mnuTelefonSyncTime"), S("Synchronizovat čas ..."), K(Qt::CTRL | Qt::Key_T));
    addMenuItem(mnuTelefon, S("mnuTelefonLockKeys"), S("Zamčení klávesnice"), K(Qt::CTRL | Qt::Key_Z))
        ->setCheckable(true);
    QMenu *ring = addSubMenu(mnuTelefon, S("mnuTelefonZvoneniMain"), S("Mód zvonění"));
    addMenuItem(ring, S("mnuTelefonZvoneni(0)"), S("Normální"), K(Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, S("mnuTelefonZvoneni(1)"), S("Potichu"), K(Qt::CTRL | Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, S("mnuTelefonZvoneni(2)"), S("Pípnout"), K(Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    addSeparator(ring);
    addMenuItem(ring, S("mnuTelefonVibrace"), S("Vibrace"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    QMenu *reports = addSubMenu(mnuTelefon, S("mnuTelefonSMSStatusMain"), S("Potvrzení o doručení SMS"));
    addMenuItem(reports, S("mnuTelefonSMSStatus(1)"), S("zobrazit na displeji"))->setCheckable(true);
    addMenuItem(reports, S("mnuTelefonSMSStatus(2)"), S("ukládat na SIM kartu      "),
                K(Qt::CTRL | Qt::Key_L))
        ->setCheckable(true);
    addSeparator(mnuTelefon, S("s4"));
    // Items of the tray icon's menu, which is this menu with a few items swapped.
    addMenuItem(mnuTelefon, S("mnuTelefonCalendar"), S("Kalendář ..."))->setVisible(false);
    addMenuItem(mnuTelefon, S("mnuTelefonSMS"), S("Poslat SMS ..."), {}, S("SMSSend"))->setVisible(false);
    addSeparator(mnuTelefon, S("sepTelefonSms"))->setVisible(false);
    addMenuItem(mnuTelefon, S("mnuTelefonWhoIsCalling"), S("Zjistit volajícího"), K(Qt::Key_F9));
    addMenuItem(mnuTelefon, S("mnuTelefonAnswer"), S("Přijmout hovor"), K(Qt::CTRL | Qt::Key_F9));
    addMenuItem(mnuTelefon, S("mnuTelefonHangUp"), S("Ukončit hovor"), K(Qt::SHIFT | Qt::Key_F9));
    addMenuItem(mnuTelefon, S("mnuSwOff"), S("Vypnout telefon ..."));
    addSeparator(mnuTelefon, S("mnutelefonSep1"));
    addMenuItem(mnuTelefon, S("mnuTelefonTestKomunikace"), S("Test komunikace"), K(Qt::Key_F11));
    addMenuItem(mnuTelefon, S("mnuAT"), S("AT konzole ..."), K(Qt::CTRL | Qt::Key_K), S("AT"));
    addSeparator(mnuTelefon, S("mnutelefonSep"));
    addMenuItem(mnuTelefon, S("mnuOperators"), S("Seznam operátorů ..."));
    addMenuItem(mnuTelefon, S("mnuTelefonObnovit"), S("Obnovit okno"))->setVisible(false);
    addMenuItem(mnuTelefon, S("mnuTelefonHideMenu"), S("Zavřít menu"))->setVisible(false);
    addMenuItem(mnuTelefon, S("mnuTelefonKonec"), S("Ukončit program"))->setVisible(false);

    mnuPanel = top(S("mnuPanel"), S("&Navigace"));
    // Open, empty and synchronise belong to the panel's pop-up menu only.
    addMenuItem(mnuPanel, S("mnuPanelOpen"), S("Otevřít soubor ...   "))->setVisible(false);
    addMenuItem(mnuPanel, S("mnuPanelClearFile"), tabbed(u"Vyprázdnit soubor ...   ", u"Shift+Del"))
        ->setVisible(false);
    addMenuItem(mnuPanel, S("mnuPanelSync"), S("Synchronizovat ..."))->setVisible(false);
    addSeparator(mnuPanel, S("sepPanel1"))->setVisible(false);
    addMenuItem(mnuPanel, S("mnuPanelColor"), tabbed(u"Nastavit barvu ...", u"Ctrl+B"));
    addMenuItem(mnuPanel, S("mnuPanelRename"), tabbed(u"Změnit alias ...", u"F2"));
    addMenuItem(mnuPanel, S("mnuPanelDelete"), tabbed(u"Odstranit z panelu ...", u"Del"));
    addSeparator(mnuPanel, S("sepPanel2"));
    addMenuItem(mnuPanel, S("mnuPanelUp"), tabbed(u"Přesunout vzhůru", u"Ctrl+Up"));
    addMenuItem(mnuPanel, S("mnuPanelDown"), tabbed(u"Přesunout dolů", u"Ctrl+Dn"));
    addSeparator(mnuPanel, S("sepPanel3"));
    addMenuItem(mnuPanel, S("mnuPanelExport"), S("Export panelu ..."));

    mnuHelpMain = top(S("mnuHelpMain"), S("Nápo&věda"));
    addMenuItem(mnuHelpMain, S("mnuHelp(0)"), S("WWW stránka"));
    addMenuItem(mnuHelpMain, S("mnuHelp(1)"), S("Email kontakt"));
    addMenuItem(mnuHelpMain, S("mnuHelp(2)"), S("Stažení upgrade"));
    addSeparator(mnuHelpMain);
    addMenuItem(mnuHelpMain, S("mnuAbout"), S("O aplikaci  ...              "), K(Qt::Key_F1), S("Help"));

    // The busy state switches these eight, in this order.
    m_topMenus = {mnuSoubor, mnuPolozky, mnuTelefon, mnuVolani, mnuSMS, mnuAlarm, mnuPanel, mnuHelpMain};
}

bool Form1::itemIsWired(const QAction *item) const
{
    const QString name = item->property(ItemNameProperty).toString();
    // The window's own item that needs the list files.
    if (name == u"mnuUlozJako" && !m_services.SaveListFile)
        return false;
    if (name == u"mnuReadSMSAll" && !m_services.ReadFromPhoneUnseen)
        return false;
    if (m_menuHandlers.contains(name))
        return true;
    const QString key = item->property(CommandKeyProperty).toString();
    return !key.isEmpty() && m_commands.contains(key);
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
    if (auto handler = m_menuHandlers.constFind(name); handler != m_menuHandlers.constEnd()) {
        // Copied: the handler may replace itself.
        const CommandHandler run = *handler;
        run();
        return;
    }
    const QString key = item->property(CommandKeyProperty).toString();
    if (!key.isEmpty())
        RunCommand(key);
}

void Form1::SetMenuHandler(const QString &itemName, CommandHandler handler)
{
    // An item the menus do not have is a programming error: it would never run.
    const QAction *item = m_menuItems.value(itemName, nullptr);
    if (!item || item->isSeparator() || item->menu())
        qFatal("SetMenuHandler: no menu item \"%s\"", qPrintable(itemName));
    if (handler)
        m_menuHandlers.insert(itemName, std::move(handler));
    else
        m_menuHandlers.remove(itemName);
    refreshCommandAvailability();
}

bool Form1::HasMenuHandler(const QString &itemName) const
{
    return m_menuHandlers.contains(itemName);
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
