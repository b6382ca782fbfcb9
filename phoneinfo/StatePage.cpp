#include "StatePage.h"

#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

class TabWrap : public QObject
{
public:
    TabWrap(QWidget *last, QWidget *first) : QObject(last), m_first(first) { last->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab ||
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier) ||
            !m_first->isEnabled() || !m_first->isVisible())
            return false;
        m_first->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QWidget *m_first;
};

} // namespace

void StateCheckBox::nextCheckState()
{
    m_beforeClick = checkState();
    setCheckState(m_beforeClick == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ShowCheckValue(QCheckBox *box, std::optional<int> value)
{
    if (value && (*value == 0 || *value == 1)) {
        box->setTristate(false);
        box->setCheckState(*value ? Qt::Checked : Qt::Unchecked);
    } else {
        box->setCheckState(Qt::PartiallyChecked);
    }
}

void WrapTabFocus(QWidget *last, QWidget *first)
{
    new TabWrap(last, first);
}

void ReadPageState(PhoneInfoWindow &window, StatePage &page)
{
    MainWindowHost &host = window.host();
    host.setStatusPanelText(MainPanel::Message, u"Načítám nastavení ... "_s);
    {
        PhoneInfoWindow::Busy busy(window);
        window.setEnabled(false);
        if (SendATCommand(u"AT"_s).isOk()) {
            page.readState();
            host.setStatusPanelText(MainPanel::Message, QString());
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
