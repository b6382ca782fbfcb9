/*
 * Builds the window's widgets and menus and connects them to the SyncWindow methods that do the
 * work. The widgets come first: that step installs the layout and an empty menu bar, which the
 * menu step then fetches from the layout and fills, so the two must run in this order. Toolbar
 * buttons and menu items lead to the same slots, and the filter buttons and filter items share one
 * index and one caption table. The pointers kept in members let the rest of the class reach the
 * widgets later; Qt's parent ownership deletes them with the window.
 */
#include "SyncWindow.h"

#include "lists/IconTables.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The index is the filter number given to toggleFilter(), and it also picks the toolbar button,
// its tooltip and the menu item. A changed order here must be repeated in the tips array, and it
// changes which filter each caption switches.
const char16_t *const FilterCaptions[5] = {u"=", u">", u"<", u"?", u"'  '"};

} // namespace

void SyncWindow::buildWindow()
{
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_readButton = m_toolbar->addAction(MainIcon(1), QStringLiteral("Načíst"));
    m_readButton->setData(QStringLiteral("Read"));
    m_readButton->setToolTip(QStringLiteral("Načíst data"));
    m_syncButton = m_toolbar->addAction(QStringLiteral("Sync"));
    m_syncButton->setData(QStringLiteral("Sync"));
    m_syncButton->setToolTip(QStringLiteral("Synchronizovat ..."));
    m_toolbar->addSeparator();
    const char16_t *tips[5] = {u"Zobrazit shodné", u"Zobrazit \">\"", u"Zobrazit \"<\"", u"Zobrazit \"?\"",
                               u"Zobrazit nevybrané"};
    // The signal is triggered, not toggled, so setChecked() from code does not start the filter
    // again. Each lambda copies k because it outlives the loop.
    for (int k = 0; k < 5; ++k) {
        QAction *button = m_toolbar->addAction(QString::fromUtf16(FilterCaptions[k]));
        button->setData(QString::fromUtf16(FilterCaptions[k]));
        button->setToolTip(QString::fromUtf16(tips[k]));
        button->setCheckable(true);
        m_filterButtons[size_t(k)] = button;
        connect(button, &QAction::triggered, this, [this, k] { toggleFilter(k); });
    }
    connect(m_readButton, &QAction::triggered, this, &SyncWindow::readPhone);
    connect(m_syncButton, &QAction::triggered, this, &SyncWindow::runSync);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);

    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPointSizeF(8.25);
    m_leftCaption = new QLabel(QStringLiteral("Levá strana : Telefon"), this);
    m_leftCaption->setObjectName(QStringLiteral("Label1(0)"));
    m_leftCaption->setFont(captionFont);
    m_rightCaption = new QLabel(QStringLiteral("Pravá strana : ") + pcListName(), this);
    m_rightCaption->setObjectName(QStringLiteral("Label1(1)"));
    m_rightCaption->setFont(captionFont);
    auto *captions = new QHBoxLayout;
    // Margins are given in twips, 1440 to the inch: at 96 dpi, 45 twips are 3 pixels and 30 are 2.
    captions->setContentsMargins(TwipsToPixels(45), 0, TwipsToPixels(30), 0);
    captions->addWidget(m_leftCaption);
    captions->addStretch();
    captions->addWidget(m_rightCaption);

    m_view = new ReportList(this);
    m_view->setObjectName(QStringLiteral("ListView2"));
    // Column order is the row format: 0 is the position, 1 and 2 the phone's side, 3 the mark, 4
    // and 5 the PC's side. ColumnTwips follows the same order.
    m_view->setColumns({{QStringLiteral("#"), ColumnTwips[0], Qt::AlignRight},
                        {QStringLiteral("Jméno"), ColumnTwips[1]},
                        {QStringLiteral("Telefonní číslo"), ColumnTwips[2]},
                        {QStringLiteral("="), ColumnTwips[3], Qt::AlignCenter},
                        {QStringLiteral("Jméno"), ColumnTwips[4]},
                        {QStringLiteral("Telefonní číslo"), ColumnTwips[5]}});
    m_view->setGridLines(Configuration.GridLines);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    // A header emits sectionClicked only while its sections are clickable, so sorting by a column
    // depends on this call.
    m_view->header()->setSectionsClickable(true);
    // The narrow mark column keeps its stored width.
    m_view->header()->setMinimumSectionSize(8);
    m_sortIcons.setListView(m_view);
    m_sortIcons.SetHeaderIcons(0, 0);
    connect(m_view->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListColumnClick(m_view, column, m_sortIcons, false); });
    // The signal also carries the column, which the lambda drops: a double click acts on the whole
    // row, whichever side it hits.
    connect(m_view, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item) { doubleClicked(item); });
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The context-menu key opens the menu at the list's corner, without the run item.
        const bool mouse =
            m_view->viewport()->rect().contains(at) && QApplication::mouseButtons() != Qt::NoButton;
        // For a scroll area the requested point is in viewport coordinates, so the viewport, not
        // the list widget, maps it to the screen; otherwise the menu would be shifted by the
        // header's height.
        showEditPopup(m_view->viewport()->mapToGlobal(mouse ? at : QPoint(0, 0)), mouse);
    });

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(true);
    // Object names count from one while the array counts from zero: m_panels[0] is "Panel1". Its
    // stretch of 1 gives it the spare width, and the second panel takes only what its text needs.
    for (int i = 0; i < 2; ++i) {
        m_panels[size_t(i)] = new QLabel(this);
        m_panels[size_t(i)]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_statusBar->addWidget(m_panels[size_t(i)], i == 0 ? 1 : 0);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // buildMenus() casts the layout's menu bar back to QMenuBar without a check, so the widget set
    // here must stay one.
    layout->setMenuBar(new QMenuBar(this));
    layout->addWidget(m_toolbar);
    layout->addWidget(line);
    layout->addLayout(captions);
    auto *listRow = new QHBoxLayout;
    listRow->setContentsMargins(TwipsToPixels(45), 0, TwipsToPixels(45), 0);
    listRow->addWidget(m_view);
    // The stretch of 1 makes the list take the extra height when the window grows.
    layout->addLayout(listRow, 1);
    layout->addWidget(m_statusBar);
}

// Precondition: buildWindow() has run, as layout() is null before it.
void SyncWindow::buildMenus()
{
    auto *bar = static_cast<QMenuBar *>(layout()->menuBar());
    const auto item = [this](QMenu *menu, const QString &name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(name);
        return action;
    };

    QMenu *actions = bar->addMenu(QStringLiteral("&Akce"));
    actions->setObjectName(QStringLiteral("mnuAkce"));
    m_readAction = item(actions, QStringLiteral("mnuActionRead"), QStringLiteral("Načíst data ..."));
    m_readAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_syncAction = item(actions, QStringLiteral("mnuActionSync"), QStringLiteral("Synchronizovat ...    "));
    m_syncAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    actions->addSeparator();
    m_readOnOpen =
        item(actions, QStringLiteral("mnuAkceVolba"), QStringLiteral("Načítat při vyvolání okna   "));
    m_readOnOpen->setCheckable(true);
    actions->addSeparator();
    // Text after the tab is only shown in the shortcut column and binds no key. Esc reaches the
    // dialog itself and ends in reject(), while this item calls close() and so passes through
    // closeEvent().
    QAction *back = item(actions, QStringLiteral("mnuAkceZpet"), QStringLiteral("Zpět\tESC"));
    connect(m_readAction, &QAction::triggered, this, &SyncWindow::readPhone);
    connect(m_syncAction, &QAction::triggered, this, &SyncWindow::runSync);
    // Only a user's click stores the setting; setChecked() from code emits no triggered signal and
    // writes nothing.
    connect(m_readOnOpen, &QAction::triggered, this, [this](bool on) {
        WriteSetting(Setting::SyncReadsOnOpen, on ? QStringLiteral("True") : QStringLiteral("False"));
    });
    connect(back, &QAction::triggered, this, &QDialog::close);

    m_editMenu = bar->addMenu(QStringLiteral("&Editace"));
    m_editMenu->setObjectName(QStringLiteral("mnuEdit"));
    m_editSync = item(m_editMenu, QStringLiteral("mnuEditSync"), QStringLiteral("Synchronizovat ..."));
    // The separator is kept in a member so that it can be hidden and shown together with the run
    // item; both start hidden.
    m_editSyncSep = m_editMenu->addSeparator();
    m_editSync->setVisible(false);
    m_editSyncSep->setVisible(false);
    connect(m_editSync, &QAction::triggered, this, &SyncWindow::runSync);
    const char16_t *selectCaptions[4] = {u"Zrušit výběr pro synchronizaci",
                                         u"Nastavit směr -> (zleva doprava)",
                                         u"Nastavit směr <- (zprava doleva)", u"Změnit směr synchronizace"};
    // The item's index is the argument of setDirection(): 0 clears the choice, 1 points left to
    // right, 2 right to left, 3 changes the direction.
    for (int k = 0; k < 4; ++k) {
        m_select[size_t(k)] =
            item(m_editMenu, QStringLiteral("mnuSelect(%1)").arg(k), QString::fromUtf16(selectCaptions[k]));
        connect(m_select[size_t(k)], &QAction::triggered, this, [this, k] { setDirection(k); });
    }
    m_editMenu->addSeparator();
    m_delete[0] = item(m_editMenu, QStringLiteral("mnuEditDelete(0)"),
                       QStringLiteral("Smazat vybrané vlevo  (v telefonu) ..."));
    m_delete[1] = item(m_editMenu, QStringLiteral("mnuEditDelete(1)"),
                       QStringLiteral("Smazat vybrané vpravo (v počítači) ..."));
    m_editMenu->addSeparator();
    m_move[0] = item(m_editMenu, QStringLiteral("mnuEditMove(0)"),
                     QStringLiteral("Přesunout položku vlevo na volnou pozici"));
    m_move[1] = item(m_editMenu, QStringLiteral("mnuEditMove(1)"),
                     QStringLiteral("Přesunout položku vpravo na volnou pozici"));
    for (int side = 0; side < 2; ++side) {
        connect(m_delete[size_t(side)], &QAction::triggered, this, [this, side] { deleteSelected(side); });
        connect(m_move[size_t(side)], &QAction::triggered, this, [this, side] { moveCurrent(side); });
    }
    // aboutToShow fires before each opening, from the bar or as a popup, so the items can be
    // brought up to date with the current rows.
    connect(m_editMenu, &QMenu::aboutToShow, this, &SyncWindow::prepareEditMenu);

    QMenu *view = bar->addMenu(QStringLiteral("&Zobrazit"));
    view->setObjectName(QStringLiteral("mnuZobrazit"));
    for (int k = 0; k < 5; ++k) {
        m_filters[size_t(k)] =
            item(view, QStringLiteral("mnuZobraz(%1)").arg(k), QString::fromUtf16(FilterCaptions[k]));
        m_filters[size_t(k)]->setCheckable(true);
        // The function keys have consecutive codes, so k = 0 gives Shift+F1 and k = 4 gives
        // Shift+F5.
        m_filters[size_t(k)]->setShortcut(QKeySequence(Qt::SHIFT | (Qt::Key_F1 + k)));
        // Qt has already flipped the item when this runs. An unchecked item arrives checked, is
        // set back to unchecked, and toggleFilter() then starts from the state before the click.
        connect(m_filters[size_t(k)], &QAction::triggered, this, [this, k] {
            // The item's own toggle is undone: the filter reverses it once.
            m_filters[size_t(k)]->setChecked(!m_filters[size_t(k)]->isChecked());
            toggleFilter(k);
        });
    }
}
