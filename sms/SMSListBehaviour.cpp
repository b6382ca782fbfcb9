/*
 * Creates the preview pane, hands it to the main window and registers what the SMS list does when
 * a row is shown, its tab opens, or a row is double-clicked. The handlers keep a pointer to the
 * host, so it must outlive them.
 */
#include "sms/SMSListBehaviour.h"

#include "host/CommandIds.h"
#include "host/MainWindowHost.h"
#include "lists/ReportList.h"
#include "sms/SMSPreviewPane.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>

void InstallSMSListBehaviour(MainWindowHost &host)
{
    MainWindowHost *h = &host;
    auto *pane = new SMSPreviewPane;
    host.installSMSPreviewPane(pane, pane->messageBox());
    // A QPointer turns null when the pane is destroyed, so the handlers below test it before each
    // use.
    const QPointer<SMSPreviewPane> preview = pane;

    SubsystemHooks &hooks = host.hooks();
    hooks.registerRowShown(ListKind::SMS, [h, preview](QTreeWidgetItem *row) {
        if (!preview)
            return;
        // The empty list is handled before the menu item is asked, so the pane is cleared even
        // when the preview is switched off.
        if (h->list(ListKind::SMS)->rowCount() == 0) {
            preview->clear(QStringLiteral(" zn."));
            return;
        }
        // A hidden preview keeps what it showed.
        const QAction *shown = h->menuItem(MenuItem::SMSPreview);
        if (row && shown && shown->isChecked())
            preview->showRow(row);
    });
    hooks.addTabShownStep(ListKind::SMS, [h, preview] {
        if (preview && h->list(ListKind::SMS)->rowCount() == 0)
            preview->clear(QString());
    });
    hooks.registerDoubleClick(ListKind::SMS, [h] { h->runMenuItem(MenuItem::SMSView); });
    hooks.registerPopupDefault(ListKind::SMS, [] { return std::optional<MenuItem>(MenuItem::SMSView); });
}
