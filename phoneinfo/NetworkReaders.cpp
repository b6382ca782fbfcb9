/*
 * Reads the three network lists from the phone with AT commands and turns the parsed replies into
 * rows of the list passed in. A reader keeps the main controls off while it runs, shows a message,
 * sends its commands and selects the first row at the end; a bad reply shows the communication
 * error and ends it early. Only the preferred reader returns a result, which tells the caller
 * whether rows and slots match.
 */
#include "NetworkReaders.h"

#include "InfoReplies.h"
#include "NetworkReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "platform/Dialogs.h"
#include "settings/SettingsRecord.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
namespace nr = networkreplies;
using platform::MsgButton;

namespace {

// The main controls off for a reader, on again on every path.
class MainControlsOff
{
public:
    explicit MainControlsOff(MainWindowHost &host) : m_host(host) { m_host.setBusy(true); }
    ~MainControlsOff() { m_host.setBusy(false); }
    // A copy would switch the controls on when it is destroyed, while the reader is still running.
    MainControlsOff(const MainControlsOff &) = delete;
    MainControlsOff &operator=(const MainControlsOff &) = delete;

private:
    MainWindowHost &m_host;
};

// Sends the command; a reply without "OK" CR LF is the communication error.
bool sendOrShowError(const QString &command, PhoneReply *reply)
{
    *reply = SendATCommand(command);
    if (reply->isOk())
        return true;
    ShowCommError();
    return false;
}

// Numbers other than 1, 3 and 4 give a null icon, which leaves the cell empty.
QIcon statusIcon(int picture)
{
    QStyle *style = QApplication::style();
    switch (picture) {
    case 1:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 3:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case 4:
        return style->standardIcon(QStyle::SP_DialogCancelButton);
    default:
        return {};
    }
}

// Making a row current also emits the list's change signal, by which a page can adjust its
// buttons.
void selectFirst(QTreeWidget *list)
{
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

} // namespace

// The question for Sagem phones comes before the list is cleared, so a refusal keeps the old rows.
// After that point a failed command leaves the list empty.
void ReadOperatorTable(MainWindowHost &host, QTreeWidget *list)
{
    // The operator list is filled before it is shown: the question stands over the main window.
    QWidget *over = list->window()->isVisible() ? list->window() : host.dialogParent();
    if (Configuration.PhoneType == PhoneFamily::Sagem &&
        platform::messageBox(u"Načtení může trvat desítky vteřin - opravdu načíst ?"_s, u"Varování"_s,
                             MsgButton::Ok | MsgButton::Cancel, platform::MsgIcon::Question, MsgButton::Ok,
                             over) != MsgButton::Ok)
        return;
    MainControlsOff off(host);
    list->clear();
    PhoneReply reply;
    if (!sendOrShowError(u"AT"_s, &reply))
        return;
    host.setStatusPanelText(MainPanel::Message, u"Moment, načítám seznam známých sítí ..."_s);
    if (!sendOrShowError(u"AT+COPN"_s, &reply))
        return;
    for (const nr::KnownNetwork &n : nr::KnownNetworksOf(reply.text()))
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{n.name, n.code}));
    selectFirst(list);
    host.setStatusPanelText(MainPanel::Message, QString());
}

// Appends to the list without clearing it; the caller has to empty it first.
void ReadAvailableNetworks(MainWindowHost &host, QTreeWidget *list)
{
    MainControlsOff off(host);
    PhoneReply reply;
    if (!sendOrShowError(u"AT"_s, &reply))
        return;
    host.setStatusPanelText(MainPanel::Message, u"Moment, zjišťuji dostupné sítě   ..."_s);
    if (!sendOrShowError(u"AT+COPS=?"_s, &reply))
        return;
    for (const nr::AvailableNetwork &n : nr::AvailableNetworksOf(reply.text())) {
        auto *row = new QTreeWidgetItem(QStringList{QString(), n.name, n.code});
        const int picture = nr::StatusPicture(n.status);
        // The number is kept beside the icon, as an icon cannot be turned back into a status.
        row->setData(0, Qt::UserRole, picture);
        row->setIcon(0, statusIcon(picture));
        list->addTopLevelItem(row);
    }
    host.setStatusPanelText(MainPanel::Message, QString());
    selectFirst(list);
}

// The range the phone reports is used twice: a range of "1,20" is sent back as AT^SPLR=1,20, and
// its last field, 20, gives the number of rows. The list is cleared only after both replies are
// good.
bool ReadPreferredNetworks(MainWindowHost &host, QTreeWidget *list)
{
    MainControlsOff off(host);
    host.setStatusPanelText(MainPanel::Message, u"Moment, načítám preferované sítě ..."_s);
    const PhoneReply test = SendATCommand(u"AT^SPLR=?"_s);
    const auto range = nr::PreferredRangeOf(test.text());
    if (!range || !test.isOk()) {
        ShowCommError();
        return false;
    }
    PhoneReply reply;
    if (!sendOrShowError(u"AT^SPLR="_s + *range, &reply))
        return false;
    list->clear();
    const QList<nr::PreferredSlot> readSlots = nr::PreferredSlotsOf(reply.text());
    // The list is written back by row position: each slot goes into its own row, and the
    // slots the phone did not list (it lists only the filled ones) are empty rows.
    const auto inRows = nr::PreferredSlotsInRows(readSlots, range->section(u',', -1).toInt());
    // If the slots cannot be put into rows, they are shown as read, but the result is then false
    // and the page refuses to write them back.
    for (const nr::PreferredSlot &slot : inRows.value_or(readSlots))
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{slot.index, QString(), slot.code}));
    host.setStatusPanelText(MainPanel::Message, QString());
    selectFirst(list);
    return inRows.has_value();
}
