/*
 * Builds a dialog around a two-column list and runs it modally. ShowOperators creates the window,
 * has ReadOperatorTable fill its list while it is still hidden, then places and shows it. Header
 * clicks go to ListColumnClick together with the same m_sortIcons that the constructor set up for
 * the first column.
 */
#include "OperatorListWindow.h"

#include "NetworkReaders.h"
#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "lists/Twips.h"
#include "platform/WaitCursor.h"
#include "settings/SettingsRecord.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

OperatorListWindow::OperatorListWindow(QWidget *owner) : QDialog(owner, Qt::Tool)
{
    setObjectName(u"Form10"_s);
    setWindowTitle(u"Seznam operátorů"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReportList(this);
    m_list->setObjectName(u"ListView1"_s);
    m_list->setColumns({{u"Název sítě"_s, 2500}, {u"Číslo sítě"_s, 1000}});
    m_list->setRootIsDecorated(false);
    // Names in the first column, left-aligned.
    m_list->setItemDelegate(new QStyledItemDelegate(m_list));
    m_list->setGridLines(Configuration.GridLines);
    layout->addWidget(m_list);
    resize(TwipsToPixels(3900), TwipsToPixels(4020));

    m_list->header()->setSectionsClickable(true);
    m_sortIcons.setListView(m_list);
    SetListSortState(m_list, 0, 0);
    m_sortIcons.SetHeaderIcons(0, 0);
    connect(m_list->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { ListColumnClick(m_list, column, m_sortIcons, false); });
}

void OperatorListWindow::ShowOperators(MainWindowHost &host)
{
    QWidget *owner = host.dialogParent();
    auto *window = new OperatorListWindow(owner);
    {
        // The block ends the hourglass before exec(), which returns only once the window is
        // closed.
        const platform::WaitCursor hourglass;
        ReadOperatorTable(host, window->list());
    }
    // Centred over the main window.
    if (owner)
        window->move(owner->geometry().center() - window->rect().center());
    // WA_DeleteOnClose has the window deleted after closing, so the pointer must not be used past
    // this call.
    window->exec();
}
