#pragma once
// Page 5 of the phone-information window, "Info o &sítích && Nastavení": the known,
// preferred and available networks read from the phone, and the editing of the preferred
// list (set a known network or a typed code into a slot, empty a slot, move an entry) by
// buttons, keys, double clicks, drag and drop and a pop-up menu, written back with AT^SPLW.

#include "InfoPage.h"
#include "lists/ListSort.h"

#include <array>

class PhoneInfoWindow;
class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ReportList;

class NetworkPage : public InfoPage
{
    Q_OBJECT
public:
    explicit NetworkPage(PhoneInfoWindow &window);

    QString caption() const override;
    void pageShown() override;

    // The five actions every way of editing ends in; each checks its own preconditions.
    // index 0: the known network selected, 1: the typed code.
    void setNetwork(int index);
    void deleteSlot();
    // index 0 up, 1 down.
    void moveSlot(int index);
    void writePreferred();
    // "Načíst": the ticked lists read from the phone.
    void readLists();

    // Where a drag comes from: 0 elsewhere, 1 the known list, 2 the preferred list.
    enum class DropTarget { KnownList, PreferredList, DeleteButton };
    // The effect a drag from source (1 or 2) shows over the target: 0 none, 1 copy, 2 move.
    int dropEffect(DropTarget target, int source) const;
    // A drop from source on the target runs its action (set known, delete).
    void drop(DropTarget target, int source);

    // The pop-up menu "Sítě" with the enabled states of the buttons.
    QMenu *networkMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyButtonRules();
    void slotRule();
    void otherNetworkRule();
    QTreeWidgetItem *selectedSlot() const;
    int selectedPosition() const;
    bool slotFilled(const QTreeWidgetItem *row) const;
    void nameSlots();
    void showMenuAt(const QPoint &globalPos);
    int dragSourceOf(QObject *source) const;

    PhoneInfoWindow &m_window;
    ReportList *m_known;
    ReportList *m_preferred;
    ReportList *m_available;
    QLineEdit *m_otherCode;
    QPushButton *m_setKnown;
    QPushButton *m_setOther;
    QPushButton *m_up;
    QPushButton *m_down;
    QPushButton *m_delete;
    QPushButton *m_write;
    QPushButton *m_load;
    std::array<QCheckBox *, 3> m_lists{};
    QMenu *m_menu;
    QAction *m_menuSet[2];
    QAction *m_menuDelete;
    QAction *m_menuMove[2];
    QAction *m_menuSend;
    HeaderSortIcons m_knownSortIcons;
    // The preferred list as the phone gave it, slot n in row n: only then may it be written
    // back by row position.
    bool m_preferredComplete = false;
};
