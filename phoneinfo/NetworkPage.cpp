/*
 * Builds the page that shows the known, preferred and available networks and edits the preferred
 * list on screen before anything is sent to the phone. readLists fills the lists through the
 * reader functions and then names the preferred rows from the known ones. The editing actions
 * change only the name and code texts of existing rows, so a row's position stays its slot number,
 * and writePreferred relies on that when it sends row after row. The buttons' enabled states are
 * shared rules: several actions and the pop-up menu read them, so they have to be worked out anew
 * after each change.
 */
#include "NetworkPage.h"

#include "InfoReplies.h"
#include "NetworkReaders.h"
#include "NetworkReplies.h"
#include "PhoneInfoWindow.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;
namespace nr = networkreplies;
using platform::MsgButton;

namespace {

// The design placed the controls in twips within the tab control; the page starts below
// its tab strip.
constexpr int TabStripTwips = 700;
// The design's font was smaller than a desktop's today: the layout grows by this much.
constexpr double Scale = 1.2;

// The growth is applied before the conversion to pixels, so positions and sizes grow alike: 1000
// twips are converted as 1200.
int scaled(double twips)
{
    return TwipsToPixels(twips * Scale);
}

// Tops are given as in the tab control and shifted up by the strip: 1005 becomes 305 twips, which
// scale to 366. Without a width only the position is set and the widget keeps its own size, as the
// labels do; a width needs a height with it, or the widget would get height 0.
void place(QWidget *w, int left, int top, int width = 0, int height = 0)
{
    const QPoint at(scaled(left), scaled(top - TabStripTwips));
    if (width > 0)
        w->setGeometry(QRect(at, QSize(scaled(width), scaled(height))));
    else
        w->move(at);
}

QPushButton *pictureButton(const QString &name, QStyle::StandardPixmap picture, const QString &tip,
                           QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(picture));
    b->setToolTip(tip);
    return b;
}

// The font is copied, changed and set back, so that the family and size of the button's font stay
// as they are.
void setBold(QPushButton *button, bool bold)
{
    QFont f = button->font();
    f.setBold(bold);
    button->setFont(f);
}

// The list widget itself is the only store of the known networks, so they are collected from its
// rows: column 0 is the name, column 1 the code.
QList<nr::KnownNetwork> knownNetworks(const QTreeWidget *list)
{
    QList<nr::KnownNetwork> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return out;
}

} // namespace

// Creates the controls, then the menu, then the connections, and last the drag and drop filters.
// The order matters where a handler uses another control: the handlers reach m_load, m_delete and
// the lists through the members, which have to be set before a signal can arrive.
NetworkPage::NetworkPage(PhoneInfoWindow &window) : InfoPage(nullptr), m_window(window)
{
    setObjectName(u"Page5"_s);
    const auto makeList = [this](const QString &name, const QList<ReportList::Column> &columns) {
        auto *list = new ReportList(this);
        list->setObjectName(name);
        list->setColumns(columns);
        list->setGridLines(Configuration.GridLines);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setRootIsDecorated(false);
        return list;
    };
    m_known = makeList(u"ListView1"_s, {{u"Název sítě"_s, 1800}, {u"Číslo sítě"_s, 900}});
    m_known->setToolTip(u"{Enter / DblClick / Drag&Drop}"_s);
    // The first column holds names, not positions: left-aligned as typed.
    m_known->setItemDelegate(new QStyledItemDelegate(m_known));
    m_preferred = makeList(u"ListView2"_s, {{u"#"_s, 300}, {u"Název sítě"_s, 1800}, {u"Číslo sítě"_s, 900}});
    m_preferred->setToolTip(u"{Del / DblClick / Drag&Drop}"_s);
    m_available = makeList(u"ListView3"_s, {{u"?"_s, 350}, {u"Název sítě"_s, 1800}, {u"Číslo sítě"_s, 900}});

    auto *knownLabel = new QLabel(u"Zná&mé sítě"_s, this);
    knownLabel->setBuddy(m_known);
    place(knownLabel, 150, 810);
    place(m_known, 105, 1005, 3105, 3330);

    m_otherCode = new QLineEdit(this);
    m_otherCode->setObjectName(u"Text18"_s);
    m_otherCode->setMaxLength(5);
    // The code goes into a command: digits only.
    m_otherCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), m_otherCode));
    auto *otherLabel = new QLabel(u"&Jiná síť"_s, this);
    otherLabel->setBuddy(m_otherCode);
    place(otherLabel, 3495, 1005);
    place(m_otherCode, 3360, 1245, 570, 285);
    m_setOther = new QPushButton(u">"_s, this);
    m_setOther->setObjectName(u"Command23(1)"_s);
    m_setOther->setToolTip(u"Nastavit jinou síť na vybranou pozici preferovaných sítí"_s);
    place(m_setOther, 3960, 1245, 195, 285);
    m_setKnown =
        pictureButton(u"Command23(0)"_s, QStyle::SP_ArrowRight,
                      u"Nastavit známou síť na vybranou pozici preferovaných sítí    {Enter}"_s, this);
    place(m_setKnown, 3360, 1575, 375, 315);
    m_up = pictureButton(u"Command25(0)"_s, QStyle::SP_ArrowUp, u"Přesunout nahoru     {Ctrl+Up}"_s, this);
    place(m_up, 3780, 1575, 375, 315);
    m_delete = pictureButton(u"Command24"_s, QStyle::SP_TrashIcon,
                             u"Odstranit preferovanou síť z vybrané pozice    {Del}"_s, this);
    place(m_delete, 3360, 1920, 375, 315);
    m_down =
        pictureButton(u"Command25(1)"_s, QStyle::SP_ArrowDown, u"Přesunout dolů     {Ctrl+Down}"_s, this);
    place(m_down, 3780, 1920, 375, 315);
    m_write = new QPushButton(u"Zapsat"_s, this);
    m_write->setObjectName(u"Command22"_s);
    m_write->setToolTip(u"Zapsat preferované sítě do telefonu"_s);
    place(m_write, 3360, 2265, 795, 315);

    auto *frame = new QGroupBox(this);
    place(frame, 3270, 3075, 960, 870);
    const QString checkCaptions[] = {u"&Známé"_s, u"Pr&efer."_s, u"&Dostup."_s};
    for (int i = 0; i < 3; ++i) {
        m_lists[i] = new QCheckBox(checkCaptions[i], frame);
        m_lists[i]->setObjectName(u"Check11(%1)"_s.arg(i));
        // Ticked before the handler below is connected: that handler uses m_load, which is created
        // only after this loop.
        m_lists[i]->setChecked(true);
        // The position is relative to the frame, so the tab strip is not subtracted here; the
        // boxes stand at 60, 320 and 580 twips before scaling.
        m_lists[i]->move(scaled(60), scaled(60 + 260 * i));
        connect(m_lists[i], &QCheckBox::toggled, this, [this] {
            m_load->setEnabled(
                std::any_of(m_lists.begin(), m_lists.end(), [](QCheckBox *c) { return c->isChecked(); }));
        });
    }
    m_load = new QPushButton(u"Načíst"_s, this);
    m_load->setObjectName(u"Command21"_s);
    m_load->setToolTip(u"Načíst seznam vybraných sítí z telefonu"_s);
    place(m_load, 3360, 3990, 795, 315);

    auto *preferredLabel = new QLabel(u"Pre&ferované sítě"_s, this);
    preferredLabel->setBuddy(m_preferred);
    place(preferredLabel, 4335, 810);
    place(m_preferred, 4305, 1005, 3450, 1815);
    auto *availableLabel = new QLabel(u"&Dostupné sítě"_s, this);
    availableLabel->setBuddy(m_available);
    place(availableLabel, 4335, 2865);
    place(m_available, 4305, 3060, 3450, 1275);
    // Leaves room for the outermost controls: the right-hand lists end at 4305 + 3450 = 7755 twips
    // and the known list at 1005 + 3330 = 4335.
    setMinimumSize(scaled(7850), scaled(4400 - TabStripTwips));

    // The pop-up menu "Sítě".
    m_menu = new QMenu(u"Sítě"_s, this);
    m_menu->setObjectName(u"mnuNet"_s);
    m_menuSet[0] = m_menu->addAction(u"Nastavit známou síť"_s, this, [this] { setNetwork(0); });
    m_menuSet[0]->setObjectName(u"mnuNetSet(0)"_s);
    m_menuSet[1] = m_menu->addAction(u"Nastavit jinou síť"_s, this, [this] { setNetwork(1); });
    m_menuSet[1]->setObjectName(u"mnuNetSet(1)"_s);
    // The key names in the captions are plain text and create no shortcuts; the keys are handled
    // in eventFilter.
    m_menuDelete = m_menu->addAction(u"Odstranit ze seznamu           Del"_s, this, [this] { deleteSlot(); });
    m_menuDelete->setObjectName(u"mnuNetDelete"_s);
    m_menu->addSeparator();
    m_menuMove[0] =
        m_menu->addAction(u"Posunout vzhůru                  Ctrl+Up"_s, this, [this] { moveSlot(0); });
    m_menuMove[0]->setObjectName(u"mnuNetMove(0)"_s);
    m_menuMove[1] =
        m_menu->addAction(u"Posunout dolů                      Ctrl+Down"_s, this, [this] { moveSlot(1); });
    m_menuMove[1]->setObjectName(u"mnuNetMove(1)"_s);
    m_menu->addSeparator();
    m_menuSend = m_menu->addAction(u"Zapsat vše do telefonu"_s, this, [this] { writePreferred(); });
    m_menuSend->setObjectName(u"mnuNetSend"_s);
    // The states are taken over at the moment the menu opens, so the actions need no updating
    // while it is closed.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { networkMenu(); });

    connect(m_setKnown, &QPushButton::clicked, this, [this] { setNetwork(0); });
    connect(m_setOther, &QPushButton::clicked, this, [this] { setNetwork(1); });
    connect(m_delete, &QPushButton::clicked, this, &NetworkPage::deleteSlot);
    connect(m_up, &QPushButton::clicked, this, [this] { moveSlot(0); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSlot(1); });
    connect(m_write, &QPushButton::clicked, this, &NetworkPage::writePreferred);
    connect(m_load, &QPushButton::clicked, this, &NetworkPage::readLists);
    connect(m_otherCode, &QLineEdit::textChanged, this, &NetworkPage::otherNetworkRule);
    // Which moves are possible and whether there is anything to delete depends on the selected
    // slot, so the rule runs again when the current row changes.
    connect(m_preferred, &QTreeWidget::currentItemChanged, this, &NetworkPage::slotRule);
    connect(m_known, &QTreeWidget::itemDoubleClicked, this, [this] { setNetwork(0); });
    connect(m_preferred, &QTreeWidget::itemDoubleClicked, this, &NetworkPage::deleteSlot);

    // The known list sorts by its headers, the name column ascending to begin with.
    m_known->header()->setSectionsClickable(true);
    m_knownSortIcons.setListView(m_known);
    SetListSortState(m_known, 0, 0);
    m_knownSortIcons.SetHeaderIcons(0, 0);
    connect(m_known->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListColumnClick(m_known, column, m_knownSortIcons, false); });

    // Drag and drop between the two lists and onto the delete button; rows never move by
    // themselves, every drop ends in one of the actions.
    for (ReportList *list : {m_known, m_preferred}) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDropIndicatorShown(false);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->setDefaultDropAction(Qt::CopyAction);
        // Both objects need the filter: drag and drop events arrive at the viewport, key and focus
        // events at the list itself.
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
    }
    m_delete->setAcceptDrops(true);
    m_delete->installEventFilter(this);
    m_preferred->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position of this signal is in viewport coordinates for a scrolling view, hence the
    // mapping through the viewport and not through the list.
    connect(m_preferred, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showMenuAt(m_preferred->viewport()->mapToGlobal(pos)); });

    otherNetworkRule();
    // With the lists still empty this turns off every editing button and the writing; only loading
    // stays possible.
    applyButtonRules();
}

QString NetworkPage::caption() const
{
    return u"Info o &sítích && Nastavení"_s;
}

// The rules depend on row counts, and no signal connected here reports a change of those, so they
// are worked out again when the page appears.
void NetworkPage::pageShown()
{
    applyButtonRules();
    m_load->setFocus();
}

QTreeWidgetItem *NetworkPage::selectedSlot() const
{
    return m_preferred->selectedRow();
}

// Counts from 1 like the slot numbers sent to the phone; 0 means that no row is selected.
int NetworkPage::selectedPosition() const
{
    QTreeWidgetItem *row = selectedSlot();
    return row ? m_preferred->indexOfTopLevelItem(row) + 1 : 0;
}

// The code decides, not the name: a slot whose network has no known name still counts as filled. A
// null row counts as empty.
bool NetworkPage::slotFilled(const QTreeWidgetItem *row) const
{
    return row && nr::NetworkCodeValue(row->text(2)) > 0;
}

// With 10 rows, position 1 can only go down, position 10 only up, and position 0 (nothing
// selected) neither way. Deleting needs a code in the selected slot.
void NetworkPage::slotRule()
{
    const int n = selectedPosition();
    const int rows = m_preferred->rowCount();
    m_up->setEnabled(n > 1);
    m_down->setEnabled(n > 0 && n < rows);
    m_delete->setEnabled(slotFilled(selectedSlot()));
}

// The value has to exceed 9999, which takes five digits without a leading zero: "12345" enables
// the button, "1234" and "01234" do not. There must also be a row to put the code into.
void NetworkPage::otherNetworkRule()
{
    m_setOther->setEnabled(inforeplies::NumericValue(m_otherCode->text()) > 9999 &&
                           m_preferred->rowCount() > 0);
}

// The full set of rules, for when the number of rows may have changed; slotRule and
// otherNetworkRule cover the smaller changes of selection and typed text.
void NetworkPage::applyButtonRules()
{
    m_setKnown->setEnabled(m_known->rowCount() > 0 && m_preferred->rowCount() > 0);
    otherNetworkRule();
    m_write->setEnabled(m_preferred->rowCount() > 0);
    if (m_preferred->rowCount() == 0) {
        m_up->setEnabled(false);
        m_down->setEnabled(false);
        m_delete->setEnabled(false);
    } else {
        slotRule();
    }
}

// Keys, double clicks and drops come here without passing through the button, so its enabled state
// is checked first as the common precondition. A filled slot is overwritten only after a question.
// The change stays in the list until writePreferred sends it.
void NetworkPage::setNetwork(int index)
{
    QPushButton *button = index == 0 ? m_setKnown : m_setOther;
    QTreeWidgetItem *slot = selectedSlot();
    QTreeWidgetItem *known = m_known->selectedRow();
    if (!button->isEnabled() || !slot || (index == 0 && !known))
        return;
    if (slotFilled(slot) && platform::messageBox(u"Opravdu přepsat vybranou pozici ?"_s, u"Pozor"_s,
                                                 MsgButton::Yes | MsgButton::No, platform::MsgIcon::Question,
                                                 MsgButton::Yes, &m_window) != MsgButton::Yes)
        return;
    if (index == 0) {
        slot->setText(1, known->text(0));
        slot->setText(2, known->text(1));
    } else {
        const QString code = nr::FormatNetworkCode(m_otherCode->text());
        slot->setText(2, code);
        // The name is looked up with the formatted code, the same text that the slot now holds,
        // and not with the text as typed.
        slot->setText(1, nr::LookupNetworkName(code, knownNetworks(m_known)));
    }
    const int position = m_preferred->indexOfTopLevelItem(slot);
    // The selection steps on to the next slot, so that repeated use fills consecutive slots; on
    // the last row it stays where it is.
    if (position + 1 < m_preferred->rowCount())
        m_preferred->setCurrentItem(m_preferred->topLevelItem(position + 1));
    // Needed besides the signal: on the last row the selection does not change, and the delete
    // button would otherwise stay off for the slot just filled.
    slotRule();
}

// Only the texts are emptied. Removing the row would shift those below it, and they would then be
// written into the wrong slots.
void NetworkPage::deleteSlot()
{
    QTreeWidgetItem *slot = selectedSlot();
    if (!m_delete->isEnabled() || !slot)
        return;
    slot->setText(1, QString());
    slot->setText(2, QString());
    // The current row has not changed, so no signal turns the delete button off for the slot that
    // is now empty.
    slotRule();
}

// Swaps the entry with its neighbour. From position 3, index 0 gives other = 2, so the items at
// indexes 2 and 1 change texts. The bounds are checked here and not read from the buttons; at
// either end nothing happens.
void NetworkPage::moveSlot(int index)
{
    const int n = selectedPosition();
    const int rows = m_preferred->rowCount();
    if (rows == 0 || n == 0)
        return;
    const int other = index == 0 ? n - 1 : n + 1;
    if (other < 1 || other > rows)
        return;
    QTreeWidgetItem *a = m_preferred->topLevelItem(n - 1);
    QTreeWidgetItem *b = m_preferred->topLevelItem(other - 1);
    // Column 0 carries the slot's number and belongs to the row, so only the name and the code
    // change places.
    for (int column : {1, 2}) {
        const QString text = a->text(column);
        a->setText(column, b->text(column));
        b->setText(column, text);
    }
    // The selection follows the moved entry, so that pressing again carries the same network
    // further.
    m_preferred->setCurrentItem(b);
    m_preferred->scrollToItem(b);
    slotRule();
}

// The checks that cost nothing come first, then the question, then the phone. Sending does not
// stop at a refused slot, so after a failure the phone may hold a mixture of new and old entries
// while the list keeps the edited ones.
void NetworkPage::writePreferred()
{
    if (!m_write->isEnabled() || m_window.exchangeRunning())
        return;
    // Slots are written by row position: a list that is not the phone's whole list, slot n
    // in row n, would put networks into the wrong slots.
    if (!m_preferredComplete) {
        platform::messageBox(u"Seznam preferovaných sítí nebyl z telefonu načten celý, zápis by přepsal jiné "
                             u"pozice.\n\nNačtěte seznam znovu (Načíst)."_s,
                             u"Pozor"_s, MsgButton::Ok, platform::MsgIcon::Warning, MsgButton::Ok, &m_window);
        return;
    }
    if (platform::messageBox(u"Opravdu zapsat preferované sítě do telefonu ?"_s, u"Pozor"_s,
                             MsgButton::Yes | MsgButton::No, platform::MsgIcon::Question, MsgButton::Yes,
                             &m_window) != MsgButton::Yes)
        return;
    MainWindowHost &host = m_window.host();
    // Held until the function returns, on the early return below as well; it is created only after
    // the user has agreed.
    PhoneInfoWindow::Busy busy(m_window);
    host.setStatusPanelText(MainPanel::Message, u"Moment, zapisuji preferované sítě ..."_s);
    // A plain AT shows whether the phone answers before the first slot is changed.
    if (!SendATCommand(u"AT"_s).isOk()) {
        ShowCommError();
        return;
    }
    const int rows = m_preferred->rowCount();
    bool failed = false;
    // Empty rows are sent like the filled ones, so that a slot emptied on the page is not passed
    // over.
    for (int n = 1; n <= rows; ++n) {
        // Slot 3 of 20 shows as "03 / 20" with the bar at 3 * 100 / 20 = 15; multiplying first
        // keeps the integer division from giving 0.
        m_window.setStatusText(u"%1 / %2"_s.arg(n, 2, 10, QChar(u'0')).arg(rows));
        m_window.progressBar()->setValue(n * 100 / rows);
        const PhoneReply reply =
            SendATCommand(nr::PreferredWriteCommand(n, m_preferred->topLevelItem(n - 1)->text(2)));
        // Only remembered here, so that the user gets one error after the loop and not one for
        // each slot.
        if (!reply.isOk())
            failed = true;
    }
    m_window.setStatusText(QString());
    m_window.progressBar()->setValue(0);
    if (failed) {
        ShowCommError();
        host.setStatusPanelText(MainPanel::Message, u"Chyba při zápisu některé preferované sítě ..."_s);
    } else {
        host.setStatusPanelText(MainPanel::Message, QString());
    }
}

// The reader leaves the name column empty, so names are matched to the codes here. The known
// networks are collected once before the loop, not again for each row.
void NetworkPage::nameSlots()
{
    const QList<nr::KnownNetwork> known = knownNetworks(m_known);
    for (int i = 0; i < m_preferred->rowCount(); ++i) {
        QTreeWidgetItem *row = m_preferred->topLevelItem(i);
        row->setText(1, nr::LookupNetworkName(row->text(2), known));
    }
}

// Lists that are not ticked keep their rows. The known networks are read before the preferred ones
// are named, so that names come from the fresh table.
void NetworkPage::readLists()
{
    if (!m_load->isEnabled() || m_window.exchangeRunning())
        return;
    // The ticks are copied once, so that clearing, reading and setting the focus all follow the
    // same choice.
    const bool known = m_lists[0]->isChecked();
    const bool preferred = m_lists[1]->isChecked();
    const bool available = m_lists[2]->isChecked();
    MainWindowHost &host = m_window.host();
    {
        // The inner block ends the busy state before the page is switched and the focus is set.
        PhoneInfoWindow::Busy busy(m_window);
        m_window.setStatusText(u"Moment ..."_s);
        // The flag falls together with the rows, before the phone is asked, so that a failed
        // reading leaves nothing that could be written back.
        if (preferred) {
            m_preferred->clear();
            m_preferredComplete = false;
        }
        // ReadAvailableNetworks only appends, so without this the earlier rows would stay above
        // the new ones.
        if (available)
            m_available->clear();
        // Not cleared here: the reader may first ask the user, and after a refusal the old table
        // has to remain.
        if (known)
            ReadOperatorTable(host, m_known);
        if (preferred)
            m_preferredComplete = ReadPreferredNetworks(host, m_preferred);
        // Either reading calls for naming: new preferred rows come without names, and a new known
        // table may name rows that were already there.
        if (known || preferred)
            nameSlots();
        if (available)
            ReadAvailableNetworks(host, m_available);
        m_window.setStatusText(QString());
    }
    m_window.pageSwitch();
    // The focus goes to the first ticked list that has rows, in the order known, preferred,
    // available; with none it is left alone.
    if (known && m_known->rowCount() > 0)
        m_known->setFocus();
    else if (preferred && m_preferred->rowCount() > 0)
        m_preferred->setFocus();
    else if (available && m_available->rowCount() > 0)
        m_available->setFocus();
}

// The actions take their states from the buttons, so the menu has no rules of its own that could
// drift away from them.
QMenu *NetworkPage::networkMenu()
{
    m_menuSet[0]->setEnabled(m_setKnown->isEnabled());
    m_menuSet[1]->setEnabled(m_setOther->isEnabled());
    m_menuDelete->setEnabled(m_delete->isEnabled());
    m_menuMove[0]->setEnabled(m_up->isEnabled());
    m_menuMove[1]->setEnabled(m_down->isEnabled());
    m_menuSend->setEnabled(m_write->isEnabled());
    return m_menu;
}

// popup returns at once; the states are refreshed by the menu's aboutToShow signal.
void NetworkPage::showMenuAt(const QPoint &globalPos)
{
    m_menu->popup(globalPos);
}

// Judged by the selected slot, not by the row under the pointer. A preferred entry over the known
// list gives 2 if the slot is filled, a known network over the preferred list gives 1 once that
// has rows, and a known network over the delete button gives 0.
int NetworkPage::dropEffect(DropTarget target, int source) const
{
    const bool filled = m_preferred->rowCount() > 0 && slotFilled(selectedSlot());
    switch (target) {
    case DropTarget::KnownList:
    case DropTarget::DeleteButton:
        return filled && source == 2 ? 2 : 0;
    case DropTarget::PreferredList:
        return m_preferred->rowCount() > 0 && source == 1 ? 1 : 0;
    }
    return 0;
}

// The actions check their preconditions themselves, as the drop handler does not ask dropEffect
// again. A drag that ends in its own list matches neither branch and changes nothing.
void NetworkPage::drop(DropTarget target, int source)
{
    // The network goes into the selected slot, whichever row the pointer is over.
    if (target == DropTarget::PreferredList && source == 1)
        setNetwork(0);
    else if (target == DropTarget::KnownList && source == 2)
        deleteSlot();
}

// Either the list or its viewport may be named as the source, so both are compared. A drag from
// another application has a null source and gives 0, which dropEffect refuses.
int NetworkPage::dragSourceOf(QObject *source) const
{
    if (source == m_known || source == m_known->viewport())
        return 1;
    if (source == m_preferred || source == m_preferred->viewport())
        return 2;
    return 0;
}

// Returning true keeps an event from the view's own handling; what is not taken here goes on to
// the base class.
bool NetworkPage::eventFilter(QObject *watched, QEvent *event)
{
    // Whatever is not the delete button or the known list counts as the preferred list, so a
    // further watched widget would need a case of its own.
    const auto targetOf = [this](QObject *w) {
        return w == m_delete                                ? DropTarget::DeleteButton
               : (w == m_known || w == m_known->viewport()) ? DropTarget::KnownList
                                                            : DropTarget::PreferredList;
    };
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The enter event derives from the move event, so one cast serves both.
        auto *e = static_cast<QDragMoveEvent *>(event);
        const int effect = dropEffect(targetOf(watched), dragSourceOf(e->source()));
        if (effect == 0) {
            e->ignore();
        } else {
            // The rows themselves never leave their list: the drop is taken as a copy.
            e->setDropAction(Qt::CopyAction);
            e->accept();
        }
        // True for a refused drag too, or the view's own handler would get to decide about it.
        return true;
    }
    case QEvent::DragLeave:
        return true;
    case QEvent::Drop: {
        auto *e = static_cast<QDropEvent *>(event);
        const int source = dragSourceOf(e->source());
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (watched != m_delete)
            drop(targetOf(watched), source);
        return true;
    }
    case QEvent::KeyPress: {
        auto *e = static_cast<QKeyEvent *>(event);
        if (watched == m_known && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
            setNetwork(0);
            return true;
        }
        if (watched == m_preferred && e->modifiers() == Qt::ControlModifier &&
            (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            const int n = selectedPosition();
            const bool up = e->key() == Qt::Key_Up;
            if (m_preferred->rowCount() > 0 && (up ? n > 1 : n > 0 && n < m_preferred->rowCount()))
                moveSlot(up ? 0 : 1);
            // Taken even when the entry cannot move, so that the view does not shift its current
            // row instead.
            return true;
        }
        break;
    }
    // A repeated release does no harm: the first one empties the slot and turns the delete button
    // off, and deleteSlot then returns early.
    case QEvent::KeyRelease: {
        auto *e = static_cast<QKeyEvent *>(event);
        if (watched == m_preferred && e->key() == Qt::Key_Delete) {
            deleteSlot();
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        // The context-menu key opens the menu at the list's top left corner; the mouse opens
        // it where it is.
        if (watched == m_preferred &&
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            // The event ends here, so the custom menu signal does not open the menu a second time.
            showMenuAt(m_preferred->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The bold button is the one whose action the focused list's key runs: Enter for the known
        // list, Del for the preferred one. The event itself goes on to the view.
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == m_known)
            setBold(m_setKnown, in);
        else if (watched == m_preferred)
            setBold(m_delete, in);
        break;
    }
    default:
        break;
    }
    return InfoPage::eventFilter(watched, event);
}
