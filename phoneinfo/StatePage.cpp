#include "StatePage.h"

#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"

#include <QCheckBox>
#include <QEvent>

using namespace Qt::StringLiterals;

namespace {

class FocusOnLeave : public QObject
{
public:
    FocusOnLeave(QWidget *watched, QWidget *next) : QObject(watched), m_next(next)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && m_next->isEnabled() && m_next->isVisible())
            m_next->setFocus();
        return false;
    }

private:
    QWidget *m_next;
};

} // namespace

void ShowCheckValue(QCheckBox *box, std::optional<int> value)
{
    if (value && (*value == 0 || *value == 1)) {
        box->setTristate(false);
        box->setCheckState(*value ? Qt::Checked : Qt::Unchecked);
    } else {
        box->setCheckState(Qt::PartiallyChecked);
    }
}

void MoveFocusOnLeave(QWidget *watched, QWidget *next)
{
    new FocusOnLeave(watched, next);
}

void ReadPageState(PhoneInfoWindow &window, StatePage &page)
{
    MainWindowHost &host = window.host();
    host.setStatusPanelText(1, u"Načítám nastavení ... "_s);
    {
        PhoneInfoWindow::Busy busy(window);
        window.setEnabled(false);
        if (SendATCommand(u"AT"_s).isOk()) {
            page.readState();
            host.setStatusPanelText(1, QString());
        } else {
            for (int number : {1, 2})
                if (auto *p = qobject_cast<StatePage *>(window.page(number)))
                    p->showUnknownState();
            ShowCommError();
        }
        window.setEnabled(true);
    }
    if (QWidget *first = page.firstControl(); first && first->isEnabled())
        first->setFocus();
}
