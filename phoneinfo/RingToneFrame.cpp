/*
 * Builds the group box with three buttons for the ring tone and passes each click on to the shared
 * object transfer with the ring-tone type. Each action first gives up if an exchange is already
 * running. Writing then asks for a file and probes the phone before the transfer, reading
 * transfers first and asks for a name afterwards, and deleting leaves the question and the busy
 * guard to the shared routine.
 */
#include "RingToneFrame.h"

#include "PhoneInfoWindow.h"
#include "PhoneObjectFiles.h"
#include "host/MainWindowHost.h"
#include "platform/Dialogs.h"
#include "settings/SettingsValues.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPushButton *button(const QString &caption, const QString &toolTip, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(toolTip);
    return b;
}

} // namespace

RingToneFrame::RingToneFrame(PhoneInfoWindow &window, QWidget *parent)
    : QGroupBox(u"Vlastní melodie "_s, parent), m_window(window)
{
    setObjectName(u"FrameRingTone"_s);
    auto *row = new QHBoxLayout(this);
    m_write = button(u"Zapsat do tel."_s, u"Uložit vlastní melodii do telefonu"_s, u"Command14(2)"_s, this);
    m_read = button(u"Načíst z tel."_s, u"Načíst vlastní melodii z telefonu a uložit na disk"_s,
                    u"Command20(1)"_s, this);
    m_delete = button(u"Smazat v tel."_s, u"Smazat vlastní melodii v telefonu"_s, u"Command14(3)"_s, this);
    row->addWidget(m_write);
    row->addWidget(m_read);
    row->addWidget(m_delete);
    connect(m_write, &QPushButton::clicked, this, &RingToneFrame::writeChosenFile);
    connect(m_read, &QPushButton::clicked, this, &RingToneFrame::readAndSave);
    connect(m_delete, &QPushButton::clicked, this, &RingToneFrame::deleteInPhone);
}

void RingToneFrame::writeChosenFile()
{
    // A click during an exchange is dropped without a message; it is not queued.
    if (m_window.exchangeRunning())
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    platform::FileRequest request;
    request.title = u"Otevřít soubor"_s;
    request.filter = QtFileFilter(u"MID soubory|*.MID;*.mid|Všechny soubory (*.*)|*.*|"_s);
    request.parent = &m_window;
    const QString path = platform::dialogs().openFile(request);
    if (path.isEmpty())
        return;
    m_window.host().state().LastDialogFile = path;
    // The probe comes before the upload because the upload first deletes the stored melody: a
    // phone that does not answer here keeps what it has. The probe has already shown the error.
    if (!PhoneAnswersProbe())
        return;
    const PhoneInfoWindow::Busy busy(m_window);
    UploadFileToPhone(m_window, path, phoneobjects::RingToneType());
}

void RingToneFrame::readAndSave()
{
    if (m_window.exchangeRunning())
        return;
    {
        // The inner block ends the busy guard before the focus returns to the button below.
        const PhoneInfoWindow::Busy busy(m_window);
        DownloadObjectToFile(m_window, phoneobjects::RingToneType());
    }
    m_read->setFocus();
}

void RingToneFrame::deleteInPhone()
{
    if (m_window.exchangeRunning())
        return;
    m_window.host().setStatusPanelText(MainPanel::Message, QString());
    // No busy guard is taken here, since the called routine asks first and creates its own once
    // the answer is Yes.
    DeleteObjectAfterQuestion(m_window, phoneobjects::RingToneType());
}
