/*
 * Builds the menu bar and takes a click or shortcut on an entry to the code that does its work. An
 * entry made by addMenuItem is tagged with its MenuItem id, filed in m_menuItems under its object
 * name and left disabled; setItemEnabled switches it on only when the caller's rule holds and
 * itemIsWired finds something to run. A trigger ends in runMenuItem, which prefers the handler
 * registered for the item and otherwise runs the command the item forwards to. buildMenus has to
 * come before the lookups: until then menuItem returns null, and LoadAndShow uses some of its
 * results unchecked.
 */
#include "MainWindow.h"
#include "TabControl.h"
#include "host/CommandIds.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>

namespace {
// The property of a menu entry that holds its item's id.
constexpr char ItemNameProperty[] = "telkavoMenuItem";

// Reads back the id that addMenuItem stored on the action. Separators and the actions that open a
// menu never get the property, so they yield nullopt and count as having nothing to run.
std::optional<MenuItem> itemOf(const QAction *item)
{
    const QVariant id = item->property(ItemNameProperty);
    // Tested before the conversion because toInt() on an invalid QVariant gives 0, which would
    // pass for a real id.
    if (!id.isValid())
        return std::nullopt;
    return static_cast<MenuItem>(id.toInt());
}

// Overload for an action: finds its id first and then asks the overload for ids. An action without
// an id forwards to no command.
std::optional<Command> forwardedCommandOf(const QAction *item)
{
    const std::optional<MenuItem> id = itemOf(item);
    return id ? forwardedCommandOf(*id) : std::nullopt;
}

// Puts a key hint in the shortcut column without registering a shortcut: Qt shows the text after
// the tab on the right. tabbed(u"Smazat ...", u"Del") reads "Smazat ..." with "Del" beside it.
// Several menus show the same key, Del and F3 among them; as real shortcuts of one window Qt would
// treat them as ambiguous, so the key itself has to be handled elsewhere, as ListEvents does for
// some.
QString tabbed(const char16_t *caption, const char16_t *hint)
{
    return QString::fromUtf16(caption) + QLatin1Char('\t') + QString::fromUtf16(hint);
}

// The item stands in the menu or in one of its sub-menus ("Mód zvonění" in "Telefon").
bool menuHolds(const QMenu *menu, const QAction *item)
{
    for (const QAction *entry : menu->actions()) {
        // The recursion is what finds entries below the first level; comparing only the direct
        // entries would miss the ringing modes, which sit one menu deeper.
        if (entry == item || (entry->menu() && menuHolds(entry->menu(), item)))
            return true;
    }
    return false;
}
} // namespace

// Creates one entry and returns its action, so that the caller can go on to setCheckable or
// setVisible. The id must have an object name of its own: a second entry under the same name would
// replace the first in m_menuItems, and menuItem would no longer find that one.
QAction *MainWindow::addMenuItem(QMenu *menu, MenuItem id, const QString &caption,
                                 const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    const QString name = objectNameOf(id).toString();
    item->setObjectName(name);
    // The id travels on the action itself, so runMenuItem and itemIsWired need only the QAction to
    // know which item they deal with.
    item->setProperty(ItemNameProperty, static_cast<int>(id));
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    // Stays off until setItemEnabled has found both a rule and a handler for it. A disabled action
    // does not react to its shortcut either.
    item->setEnabled(false);
    // Qt emits triggered for clicks and shortcuts alike, and for a checkable action only after
    // toggling it; runMenuItem relies on that order when it takes the toggle back.
    connect(item, &QAction::triggered, this, [this, item] { runMenuItem(item); });
    m_menuItems.insert(name, item);
    return item;
}

// A separator is filed only when it has a name, which lets actionNamed find it later, for instance
// to hide it. Unnamed ones must not be filed, since they would all share the empty key.
QAction *MainWindow::addSeparator(QMenu *menu, const QString &name)
{
    QAction *separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
        m_menuItems.insert(name, separator);
    }
    return separator;
}

// Adds a nested menu. What is filed is its menuAction, the entry in the parent menu, because
// m_menuItems holds actions; the QMenu is reached through that action's menu(). It carries no item
// id, so itemIsWired answers false for it.
QMenu *MainWindow::addSubMenu(QMenu *menu, const QString &name, const QString &caption)
{
    QMenu *sub = menu->addMenu(caption);
    sub->setObjectName(name);
    sub->menuAction()->setObjectName(name);
    m_menuItems.insert(name, sub->menuAction());
    return sub;
}

// Null when the item has not been built, so callers must check unless they run after buildMenus
// and ask for an item it adds.
QAction *MainWindow::menuItem(MenuItem item) const
{
    return actionNamed(objectNameOf(item));
}

// Finds named separators and sub-menu entries as well as items, since all of them share one map.
// An empty or unknown name gives null.
QAction *MainWindow::actionNamed(QStringView name) const
{
    return name.isEmpty() ? nullptr : m_menuItems.value(name.toString(), nullptr);
}

// Creates every menu once, at start. The order of the calls is the order on screen, and entries
// given a K(...) get a working shortcut, while those built with tabbed() only display one.
void MainWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    auto top = [this, bar](TopMenu id, const QString &caption) {
        QMenu *menu = bar->addMenu(caption);
        const QString name = objectNameOf(id).toString();
        menu->setObjectName(name);
        menu->menuAction()->setObjectName(name);
        m_menuItems.insert(name, menu->menuAction());
        // PrepareTopMenu runs each time the menu is about to open. ListEvents also emits
        // aboutToShow by hand, before a context menu and after a mouse release on a list, so the
        // preparation must not assume that the menu really opens.
        connect(menu, &QMenu::aboutToShow, this, [this, id] { PrepareTopMenu(id); });
        return menu;
    };
    using K = QKeySequence;
    // The captions are UTF-8 literals with Czech letters, hence fromUtf8. An ampersand marks the
    // mnemonic: "Se&znam" is reached with Alt+Z.
    const auto S = [](const char *text) { return QString::fromUtf8(text); };

    m_fileMenu = top(TopMenu::File, S("&Soubor"));
    addMenuItem(m_fileMenu, MenuItem::FileNew, S("Nový ..."), K(Qt::CTRL | Qt::Key_N));
    addMenuItem(m_fileMenu, MenuItem::FileOpen, S("Otevřít ..."), K(Qt::CTRL | Qt::Key_O));
    addMenuItem(m_fileMenu, MenuItem::FileSave, S("Uložit"), K(Qt::CTRL | Qt::Key_U));
    addMenuItem(m_fileMenu, MenuItem::FileSaveAs, S("Uložit jako ..."), K(Qt::CTRL | Qt::Key_J));
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItem::FileReadFromPhone, S("Načíst data z telefonu ..."),
                K(Qt::CTRL | Qt::Key_R));
    addMenuItem(m_fileMenu, MenuItem::FileWriteToPhone, S("Aktualizovat data v telefonu ..."),
                K(Qt::CTRL | Qt::Key_W));
    addMenuItem(m_fileMenu, MenuItem::FileSynchronize, S("Synchronizovat telefonní seznam ..."),
                K(Qt::CTRL | Qt::Key_Y));
    addSeparator(m_fileMenu);
    // Ctrl+F6 is a real shortcut here; the plain F6 shown at the end of the SMS menu belongs to
    // another item and is only a hint.
    addMenuItem(m_fileMenu, MenuItem::FileReadAllSMS, S("Načíst SMS"), K(Qt::CTRL | Qt::Key_F6));
    // Ctrl+M is this item's own shortcut. Ctrl+Shift+M, shown in the SMS menu, is a different item
    // that ListEvents::keyPress runs from the SMS list.
    addMenuItem(m_fileMenu, MenuItem::FileSMSRules, S("Pravidla pro SMS ..."), K(Qt::CTRL | Qt::Key_M));
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItem::FilePrintAll, S("Tiskni vše"), K(Qt::CTRL | Qt::Key_P));
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItem::FileNavigationPanel, S("Zobrazit panel navigace"),
                K(Qt::CTRL | Qt::Key_G))
        ->setCheckable(true);
    // setChecked emits toggled but not triggered, so setting the first state does not go through
    // runMenuItem.
    menuItem(MenuItem::FileNavigationPanel)->setChecked(true);
    addMenuItem(m_fileMenu, MenuItem::FileSettings, S("Nastavení ..."), K(Qt::CTRL | Qt::Key_S));
    addMenuItem(m_fileMenu, MenuItem::FileQuickConfig, S("Rychlé načtení konfigurace"),
                K(Qt::CTRL | Qt::Key_Q));
    addSeparator(m_fileMenu);
    addMenuItem(m_fileMenu, MenuItem::FileExit, tabbed(u"Konec programu", u"Alt+F4"));

    // This menu is also the context menu of the phone book list, as the SMS, calls and alarm menus
    // are for theirs. Whatever is added, hidden or disabled here shows in both places.
    m_phoneBookMenu = top(TopMenu::PhoneBook, S("Se&znam"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookEdit, S("Upravit ..."));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookNew, S("Nová ..."));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookDelete, tabbed(u"Smazat ...", u"Del"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookFind, tabbed(u"Najít ...", u"F3"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookReplace, tabbed(u"Nahradit ...", u"F4"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookNormalize, tabbed(u"Normalizovat ...", u"Ctrl+F4"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookCopyToPosition, S("Kopírovat na pozici ..."));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookMoveToPosition, S("Přesunout na pozici ..."));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookInsertEmpty, S("Přidat prázdné"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookRemoveEmpty, S("Odebrat prázdné"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookDialOnModem, tabbed(u"Vytočit přes modem ...", u"F8"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookDialOnPhone, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookSendToSelected,
                tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookNewAlarm, S("Nový alarm ..."));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookSelectAll, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookInvertSelection, S("Obrátit výběr"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookClearSelection, S("Zrušit výběr"));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookCopy, S("Kopírovat"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookCut, S("Vyříznout"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookPaste, S("Vložit ..."));
    addSeparator(m_phoneBookMenu);
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookPrintSelected, S("Tiskni vybrané"));
    // The hinted key is acted on by ListEvents::keyRelease, and only when the list has rows, the
    // window is not busy, no exchange is in progress and the find dialog is closed.
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookRereadSelected,
                tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(m_phoneBookMenu, MenuItem::PhoneBookWriteSelected, S("Zapsat vybrané do tel. ...     "));

    m_smsMenu = top(TopMenu::SMS, S("S&MS"));
    addMenuItem(m_smsMenu, MenuItem::SMSView, S("Zobrazit ..."));
    addSeparator(m_smsMenu);
    // Alt with the keypad minus or plus is caught in ListEvents::keyPress while the SMS list has
    // the focus. It runs the registered handler even when the window is busy, without passing
    // through runMenuItem.
    addMenuItem(m_smsMenu, MenuItem::SMSMarkRead, tabbed(u"Označit jako přečtené", u"Alt+Num-"));
    addMenuItem(m_smsMenu, MenuItem::SMSMarkUnread, tabbed(u"Označit jako nepřečtené", u"Alt+Num+"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSNew, S("Nová ..."));
    addMenuItem(m_smsMenu, MenuItem::SMSNewFromSelected, S("Nová z vybrané ..."));
    addMenuItem(m_smsMenu, MenuItem::SMSStoreInPhone, S("Uložit vybranou do telefonu"));
    addMenuItem(m_smsMenu, MenuItem::SMSDelete, tabbed(u"Smazat ...", u"Del"));
    addMenuItem(m_smsMenu, MenuItem::SMSFind, tabbed(u"Najít ...", u"F3"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSSaveToPhoneBook, S("Uložit do tel. seznamu ... "));
    addMenuItem(m_smsMenu, MenuItem::SMSCopyToFile, S("Kopírovat vybrané do souboru ..."));
    addMenuItem(m_smsMenu, MenuItem::SMSMoveToFile, S("Přesunout vybrané do souboru ...   "));
    addMenuItem(m_smsMenu, MenuItem::SMSJoinSelected, S("Sloučit vybrané zprávy ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSRules,
                tabbed(u"Aplikovat pravidla pro SMS ...         ", u"Ctrl+Shift+M"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSDialOnModem, tabbed(u"Vytočit přes modem ...", u"F8"));
    addMenuItem(m_smsMenu, MenuItem::SMSDialOnPhone, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSReplyToSender, S("Odpovědět odesílateli ..."));
    addMenuItem(m_smsMenu, MenuItem::SMSForwardText, S("Přeposlat text zprávy ..."));
    addMenuItem(m_smsMenu, MenuItem::SMSSendAgain, S("Odeslat vybranou SMS ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSReplyToMail, S("Odpovědět na mail (sms) ..."));
    addMenuItem(m_smsMenu, MenuItem::SMSMailToAddress, S("Poslat mail na adresu ..."));
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSSelectAll, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_smsMenu, MenuItem::SMSInvertSelection, S("Obrátit výběr"));
    addMenuItem(m_smsMenu, MenuItem::SMSClearSelection, S("Zrušit výběr"));
    addSeparator(m_smsMenu);
    QAction *preview = addMenuItem(m_smsMenu, MenuItem::SMSPreview, S("Zobrazit náhled SMS"));
    preview->setCheckable(true);
    // Only a first value: LoadAndShow sets the mark again from the stored window keys.
    // SMSRowClicked reads this mark to decide whether to fill the preview.
    preview->setChecked(true);
    addSeparator(m_smsMenu);
    addMenuItem(m_smsMenu, MenuItem::SMSPrintSelected, S("Tiskni vybrané"));
    addSeparator(m_smsMenu, S("sepSMS14"));
    addMenuItem(m_smsMenu, MenuItem::SMSReadNew, tabbed(u"Načíst nové (prázdné)", u"F6"));

    m_callsMenu = top(TopMenu::Calls, S("&Volání"));
    addMenuItem(m_callsMenu, MenuItem::CallsSaveToPhoneBook, S("Uložit do tel. seznamu ..."));
    addMenuItem(m_callsMenu, MenuItem::CallsDelete, tabbed(u"Smazat volaná čísla ...", u"Del"));
    addMenuItem(m_callsMenu, MenuItem::CallsFind, tabbed(u"Najít ...", u"F3"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItem::CallsDialOnModem, tabbed(u"Vytočit přes modem ...", u"F8"));
    addMenuItem(m_callsMenu, MenuItem::CallsDialOnPhone, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(m_callsMenu, MenuItem::CallsSendToSelected, tabbed(u"Poslat SMS na vybrané ...", u"Ctrl+F7"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItem::CallsSelectAll, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_callsMenu, MenuItem::CallsInvertSelection, S("Obrátit výběr"));
    addMenuItem(m_callsMenu, MenuItem::CallsClearSelection, S("Zrušit výběr"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItem::CallsPrintSelected, S("Tiskni vybrané"));
    addSeparator(m_callsMenu);
    addMenuItem(m_callsMenu, MenuItem::CallsReadAll, S("Načti všechna volání ..."));

    m_alarmMenu = top(TopMenu::Alarms, S("&Alarmy"));
    // The context menu makes this entry the default when it is enabled and the selected slot holds
    // an alarm; otherwise the default is AlarmNew further down.
    addMenuItem(m_alarmMenu, MenuItem::AlarmEdit, S("Upravit ..."));
    addMenuItem(m_alarmMenu, MenuItem::AlarmActivate, S("Aktivovat"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItem::AlarmNew, S("Nový ..."));
    addMenuItem(m_alarmMenu, MenuItem::AlarmDelete, tabbed(u"Smazat ...", u"Del"));
    addMenuItem(m_alarmMenu, MenuItem::AlarmFind, tabbed(u"Najít ...", u"F3"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItem::AlarmCalendar, S("Kalendář dle alarmu ...   "));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItem::AlarmDialOnModem, tabbed(u"Vytočit přes modem ...", u"F8"));
    addMenuItem(m_alarmMenu, MenuItem::AlarmDialOnPhone, tabbed(u"Vytočit na telefonu", u"Ctrl+F8"));
    addMenuItem(m_alarmMenu, MenuItem::AlarmSendSMS, tabbed(u"Poslat SMS na ...", u"Ctrl+F7"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItem::AlarmSelectAll, tabbed(u"Vybrat vše", u"Ctrl+A"));
    addMenuItem(m_alarmMenu, MenuItem::AlarmInvertSelection, S("Obrátit výběr"));
    addMenuItem(m_alarmMenu, MenuItem::AlarmClearSelection, S("Zrušit výběr"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItem::AlarmPrintSelected, S("Tiskni vybrané"));
    addSeparator(m_alarmMenu);
    addMenuItem(m_alarmMenu, MenuItem::AlarmRereadSelected, tabbed(u"Přenačíst vybrané", u"Shift+Ctrl+R"));
    addMenuItem(m_alarmMenu, MenuItem::AlarmWriteSelected, S("Zapsat vybrané do tel. ...     "));

    m_phoneMenu = top(TopMenu::Phone, S("&Telefon"));
    addMenuItem(m_phoneMenu, MenuItem::PhoneInfo, S("Info a nastavení telefonu ...       "),
                K(Qt::CTRL | Qt::Key_I));
    addSeparator(m_phoneMenu, S("sep99"));
    addMenuItem(m_phoneMenu, MenuItem::PhoneSyncTime, S("Synchronizovat čas ..."), K(Qt::CTRL | Qt::Key_T));
    addMenuItem(m_phoneMenu, MenuItem::PhoneLockKeys, S("Zamčení klávesnice"), K(Qt::CTRL | Qt::Key_Z))
        ->setCheckable(true);
    // Entries of this sub-menu are not direct entries of the phone menu, which is why menuHolds
    // has to descend to block their F12 shortcuts while busy.
    QMenu *ring = addSubMenu(m_phoneMenu, S("mnuTelefonZvoneniMain"), S("Mód zvonění"));
    // No action group ties the ringing modes together here, so ticking one does not clear the
    // others; the marks have to be set one by one.
    addMenuItem(ring, MenuItem::PhoneRingNormal, S("Normální"), K(Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, MenuItem::PhoneRingSilent, S("Potichu"), K(Qt::CTRL | Qt::Key_F12))->setCheckable(true);
    addMenuItem(ring, MenuItem::PhoneRingBeep, S("Pípnout"), K(Qt::SHIFT | Qt::Key_F12))->setCheckable(true);
    addSeparator(ring);
    addMenuItem(ring, MenuItem::PhoneVibration, S("Vibrace"), K(Qt::CTRL | Qt::SHIFT | Qt::Key_F12))
        ->setCheckable(true);
    QMenu *reports = addSubMenu(m_phoneMenu, S("mnuTelefonSMSStatusMain"), S("Potvrzení o doručení SMS"));
    addMenuItem(reports, MenuItem::PhoneSMSReportOnDisplay, S("zobrazit na displeji"))->setCheckable(true);
    addMenuItem(reports, MenuItem::PhoneSMSReportToSIM, S("ukládat na SIM kartu      "),
                K(Qt::CTRL | Qt::Key_L))
        ->setCheckable(true);
    addSeparator(m_phoneMenu, S("s4"));
    // Items of the tray icon's menu, which is this menu with a few items swapped.
    addMenuItem(m_phoneMenu, MenuItem::PhoneCalendar, S("Kalendář ..."))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItem::PhoneSendSMS, S("Poslat SMS ..."))->setVisible(false);
    addSeparator(m_phoneMenu, S("sepTelefonSms"))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItem::PhoneWhoIsCalling, S("Zjistit volajícího"), K(Qt::Key_F9));
    addMenuItem(m_phoneMenu, MenuItem::PhoneAnswerCall, S("Přijmout hovor"), K(Qt::CTRL | Qt::Key_F9));
    addMenuItem(m_phoneMenu, MenuItem::PhoneHangUp, S("Ukončit hovor"), K(Qt::SHIFT | Qt::Key_F9));
    addMenuItem(m_phoneMenu, MenuItem::PhoneSwitchOff, S("Vypnout telefon ..."));
    addSeparator(m_phoneMenu, S("mnutelefonSep1"));
    addMenuItem(m_phoneMenu, MenuItem::PhoneTestCommunication, S("Test komunikace"), K(Qt::Key_F11));
    addMenuItem(m_phoneMenu, MenuItem::PhoneATConsole, S("AT konzole ..."), K(Qt::CTRL | Qt::Key_K));
    addSeparator(m_phoneMenu, S("mnutelefonSep"));
    addMenuItem(m_phoneMenu, MenuItem::PhoneOperators, S("Seznam operátorů ..."));
    // Hidden in the menu bar like the other tray entries above. They are still built and filed, so
    // menuItem finds them and they can be made visible.
    addMenuItem(m_phoneMenu, MenuItem::PhoneRestoreWindow, S("Obnovit okno"))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItem::PhoneCloseMenu, S("Zavřít menu"))->setVisible(false);
    addMenuItem(m_phoneMenu, MenuItem::PhoneExitProgram, S("Ukončit program"))->setVisible(false);

    m_naviMenu = top(TopMenu::Navigation, S("&Navigace"));
    // Open, empty and synchronise belong to the panel's pop-up menu only.
    addMenuItem(m_naviMenu, MenuItem::PanelOpenFile, S("Otevřít soubor ...   "))->setVisible(false);
    addMenuItem(m_naviMenu, MenuItem::PanelClearFile, tabbed(u"Vyprázdnit soubor ...   ", u"Shift+Del"))
        ->setVisible(false);
    addMenuItem(m_naviMenu, MenuItem::PanelSynchronize, S("Synchronizovat ..."))->setVisible(false);
    addSeparator(m_naviMenu, S("sepPanel1"))->setVisible(false);
    addMenuItem(m_naviMenu, MenuItem::PanelColor, tabbed(u"Nastavit barvu ...", u"Ctrl+B"));
    addMenuItem(m_naviMenu, MenuItem::PanelRename, tabbed(u"Změnit alias ...", u"F2"));
    addMenuItem(m_naviMenu, MenuItem::PanelRemove, tabbed(u"Odstranit z panelu ...", u"Del"));
    addSeparator(m_naviMenu, S("sepPanel2"));
    addMenuItem(m_naviMenu, MenuItem::PanelMoveUp, tabbed(u"Přesunout vzhůru", u"Ctrl+Up"));
    addMenuItem(m_naviMenu, MenuItem::PanelMoveDown, tabbed(u"Přesunout dolů", u"Ctrl+Dn"));
    addSeparator(m_naviMenu, S("sepPanel3"));
    addMenuItem(m_naviMenu, MenuItem::PanelExport, S("Export panelu ..."));

    m_helpMenu = top(TopMenu::Help, S("Nápo&věda"));
    addMenuItem(m_helpMenu, MenuItem::HelpWebPage, S("WWW stránka"));
    addMenuItem(m_helpMenu, MenuItem::HelpEmail, S("Email kontakt"));
    addMenuItem(m_helpMenu, MenuItem::HelpDownloadUpgrade, S("Stažení upgrade"));
    addSeparator(m_helpMenu);
    addMenuItem(m_helpMenu, MenuItem::HelpAbout, S("O aplikaci  ...              "), K(Qt::Key_F1));

    // The busy state switches these eight, in this order.
    m_topMenus = {m_fileMenu, m_phoneBookMenu, m_phoneMenu, m_callsMenu,
                  m_smsMenu,  m_alarmMenu,     m_naviMenu,  m_helpMenu};
}

// Tells whether triggering the item would lead anywhere: first the two items that also depend on a
// hook, then a handler of its own, then the command it forwards to. This follows the order in
// which runMenuItem looks, so a new way of running items has to be added in both. The item must
// not be null.
bool MainWindow::itemIsWired(const QAction *item) const
{
    const std::optional<MenuItem> id = itemOf(item);
    if (!id)
        return false;
    // The window's own item that needs the list files.
    if (*id == MenuItem::FileSaveAs && !hooks().hasListFileSaver())
        return false;
    // The same condition as in ReadAllSMS, so the entry is not offered where the method would
    // return at once.
    if (*id == MenuItem::FileReadAllSMS && !hooks().hasStep(MainStep::ReadFromPhoneUnseen))
        return false;
    if (m_registry.hasMenuItem(*id))
        return true;
    const std::optional<Command> command = forwardedCommandOf(item);
    return command && m_registry.hasCommand(*command);
}

// The question by id instead of by action. An id whose entry was not built gives false, so this
// may be asked at any time.
bool MainWindow::isMenuItemWired(MenuItem id) const
{
    const QAction *item = menuItem(id);
    return item && !item->isSeparator() && !item->menu() && itemIsWired(item);
}

// Combines the caller's rule with itemIsWired: a rule that holds still leaves an item disabled
// when nothing would run. A null item is ignored, so results of menuItem can be passed in
// directly.
void MainWindow::setItemEnabled(QAction *item, bool rule)
{
    if (item)
        item->setEnabled(rule && itemIsWired(item));
}

// The single path for clicks, shortcuts and RunListMenuItem, except where that one is told to run
// even when busy and calls the handler directly. The item must not be null. With neither a handler
// nor a forwarded command nothing happens.
void MainWindow::runMenuItem(QAction *item)
{
    // While busy the top menus are disabled; their shortcut keys do nothing either, those
    // of their sub-menus included.
    for (QMenu *menu : std::as_const(m_topMenus)) {
        // Example: Ctrl+F12 while the phone menu is disabled. Its action is still enabled itself,
        // but menuHolds finds it inside the ringing sub-menu, so the key press ends here.
        if (!menu->menuAction()->isEnabled() && menuHolds(menu, item))
            return;
    }
    // The check mark is the handler's to set: undo the toggle of the click.
    if (item->isCheckable()) {
        // Blocks the signals of the reversal, so that slots on toggled do not take it for another
        // change. A ticked item that is clicked has been unticked by Qt and is ticked again here;
        // the handler therefore starts from the state before the click.
        const QSignalBlocker quiet(item);
        item->setChecked(!item->isChecked());
    }
    const std::optional<MenuItem> id = itemOf(item);
    // Copied: the handler may replace itself.
    if (const CommandHandler run = id ? m_registry.menuItem(*id) : CommandHandler()) {
        // Returning afterwards keeps an item that has both a handler and a forwarded command from
        // running twice.
        run();
        return;
    }
    if (const std::optional<Command> command = forwardedCommandOf(item))
        runCommand(*command);
}

// Saves the list of the current tab, handing over the file name it has now. The saver hook is not
// tested here; itemIsWired does that for the menu entry.
void MainWindow::SaveListAs()
{
    const ListKind kind = currentList();
    if (list(kind))
        hooks().saveListFile(static_cast<ListKind>(kind), listFile(kind), true);
}

// Does nothing while the window is busy or when the reading step is not plugged in. Both are
// tested before the tab changes, so a refused call leaves the user on the tab they were on.
void MainWindow::ReadAllSMS()
{
    if (isBusy() || !hooks().hasStep(MainStep::ReadFromPhoneUnseen))
        return;
    // The read dialog ticks the lists by the current tab: the SMS list only.
    m_tabs->setCurrentIndex(1);
    hooks().runStep(MainStep::ReadFromPhoneUnseen);
}
