/*
 * Moves a logo or ring tone between a file and the phone's object store and deletes it there,
 * reporting each outcome in the status panel or a message box. An upload checks the file
 * completely before the first exchange, because the write starts by deleting the stored object. A
 * download does the reverse: it reads and checks the object first and asks for a file name only
 * when it came whole. The type string passed through every transfer also picks the wording of the
 * messages. RingToneFrame takes the busy guard around upload and download, while the deletion
 * takes its own after the question.
 */
#include "PhoneObjectFiles.h"

#include "PhoneInfoWindow.h"
#include "PhoneReplies.h"
#include "files/FileErrorText.h"
#include "host/MainWindowHost.h"
#include "link/ATEngine.h"
#include "objectstore/ObjectTransfer.h"
#include "platform/Dialogs.h"
#include "platform/FileAccess.h"
#include "settings/SettingsValues.h"

#include <QProgressBar>

#include <cmath>

using namespace Qt::StringLiterals;
using platform::MsgButton;
using platform::MsgIcon;

namespace {

// A logo or a ring tone is a small file; anything much larger is not meant for the phone and
// would only be held in memory twice over as its hexadecimal text.
constexpr qint64 MaxObjectFileSize = 64 * 1024;

// Anything that is not the logo type is worded as a ring tone by the callers, so a third object
// type would need its own texts there.
bool isLogo(const QString &type)
{
    return type == phoneobjects::LogoType();
}

void repaintStatus(PhoneInfoWindow &window)
{
    // The panel and the bar are drawn before the next exchange blocks for a while.
    window.repaint();
}

} // namespace

QString phoneobjects::TransferPercentText(int part, int count)
{
    // The factor 100.0 makes the division floating: part 2 of 3 gives 66.67 and shows " 67 %",
    // while part 1 of 300 gives 0.33, rounds to 0 and shows no digit. A count of 0 or less yields
    // 0 instead of a division by zero.
    const long percent = count > 0 ? std::lround(100.0 * part / count) : 0;
    return percent == 0 ? u"  %"_s : u" %1 %"_s.arg(percent);
}

bool PhoneAnswersProbe()
{
    // Only an OK reply counts; anything else shows the communication error here, so a caller just
    // returns on false and must not report it again.
    if (SendATCommand(u"AT"_s).isOk())
        return true;
    ShowCommError();
    return false;
}

bool UploadFileToPhone(PhoneInfoWindow &window, const QString &path, const QString &type)
{
    window.setStatusText(u"Připravuji data ..."_s);
    QByteArray bytes;
    // The size limit is passed into the read, so a file over 65536 bytes comes back as a refusal.
    // That case is tested before the general failure because it has a text of its own naming the
    // limit.
    const platform::FileResult read = platform::ReadRegularFile(path, bytes, MaxObjectFileSize);
    if (read.refusal == platform::FileRefusal::TooLarge) {
        window.setStatusText(QString());
        platform::messageBox(
            u"Soubor %1 je příliš velký, do telefonu lze zapsat nejvýše %2 bajtů."_s.arg(path).arg(
                MaxObjectFileSize),
            u"Zápis do telefonu"_s, MsgButton::Ok, MsgIcon::Information, MsgButton::Ok, &window);
        return false;
    }
    if (!read.ok()) {
        // A folder, a FIFO or a device is no logo or ring tone, and a file that cannot be read
        // sends nothing: the object the phone holds stays.
        window.setStatusText(QString());
        // A refusal describes the kind of file and an error what the system reported; a failed
        // read carries one or the other, and the refusal is looked at first.
        platform::messageBox((read.refusal != platform::FileRefusal::None
                                  ? platform::FileRefusalText(path, read.refusal)
                                  : FileErrorMessage(path, read.error)) +
                                 u"\n\nDo telefonu nebylo nic zapsáno."_s,
                             u"Zápis do telefonu"_s, MsgButton::Ok, MsgIcon::Warning, MsgButton::Ok, &window);
        return false;
    }
    if (bytes.isEmpty()) {
        // An empty object is nothing the phone could show or play; the stored one is kept.
        window.setStatusText(QString());
        platform::messageBox(u"Soubor %1 je prázdný, do telefonu nebyl zapsán."_s.arg(path),
                             u"Zápis do telefonu"_s, MsgButton::Ok, MsgIcon::Information, MsgButton::Ok,
                             &window);
        return false;
    }
    QProgressBar *bar = window.progressBar();
    // The callback drives the panel and the bar from inside the transfer. It captures this
    // function's locals by reference, so it must not be kept beyond the call. The text rounds and
    // the bar truncates: part 2 of 3 shows 67 % but sets the bar to 66.
    const bool written = objectstore::UploadBinaryObject(type, bytes, [&](int part, int count) {
        window.setStatusText(u"Probíhá přenos :"_s + phoneobjects::TransferPercentText(part, count));
        bar->setValue(part * 100 / count);
        repaintStatus(window);
    });
    // The bar goes back to 0 before the result is looked at, so success and failure both leave it
    // empty.
    bar->setValue(0);
    if (written) {
        window.setStatusText(u"O.K."_s);
        return true;
    }
    ShowCommError();
    window.setStatusText(u"Chyba zápisu !!!"_s);
    // The write began with deleting what the phone held: the user must know it is gone.
    platform::messageBox(isLogo(type)
                             ? u"Zápis do telefonu se nezdařil.\n\nLogo operátora, které bylo v telefonu "
                               u"uloženo, se před zápisem smazalo; v telefonu teď žádné logo není."_s
                             : u"Zápis do telefonu se nezdařil.\n\nVlastní melodie, která byla v telefonu "
                               u"uložena, se před zápisem smazala; v telefonu teď žádná melodie není."_s,
                         u"Chyba zápisu"_s, MsgButton::Ok, MsgIcon::Warning, MsgButton::Ok, &window);
    return false;
}

void DownloadObjectToFile(PhoneInfoWindow &window, const QString &type)
{
    window.setStatusText(u"Načítám data ..."_s);
    repaintStatus(window);
    const objectstore::ObjectRead read = objectstore::ReadBinaryObject(type);
    // Two cases end here: a phone that answered holds no such object, which is plain information,
    // while one that did not answer is a communication error.
    if (!read.stored) {
        window.setStatusText(QString());
        if (read.answered)
            platform::messageBox(isLogo(type) ? u"V telefonu není uloženo žádné logo.  "_s
                                              : u"V telefonu není uložena žádná melodie.  "_s,
                                 u"Načtení dat"_s, MsgButton::Ok, MsgIcon::Information, MsgButton::Ok,
                                 &window);
        else
            ShowCommError();
        return;
    }
    // The loading text is cleared before any dialog opens, so it does not stand there while the
    // user reads a message or picks a name.
    window.setStatusText(QString());
    if (!read.complete) {
        // A cut or garbled object saved as a file would look like the real one.
        platform::messageBox(
            isLogo(type)
                ? u"Logo načtené z telefonu je neúplné nebo poškozené, do souboru nebylo uloženo."_s
                : u"Melodie načtená z telefonu je neúplná nebo poškozená, do souboru nebyla uložena."_s,
            u"Načtení dat"_s, MsgButton::Ok, MsgIcon::Critical, MsgButton::Ok, &window);
        return;
    }
    platform::FileRequest request;
    if (isLogo(type)) {
        request.title = u"Uložit logo operátora"_s;
        request.filter = QtFileFilter(u"Logo operátora (*.bmp)|*.bmp|Všechny soubory (*.*)|*.*|"_s);
    } else {
        request.title = u"Uložit melodii"_s;
        request.filter = QtFileFilter(u"Vyzváněcí melodie (*.mid)|*.mid|Všechny soubory (*.*)|*.*|"_s);
    }
    request.parent = &window;
    const QString path = platform::dialogs().saveFile(request);
    // An empty path means the dialog was cancelled; the bytes already read are dropped and the
    // last used file name stays as it was.
    if (path.isEmpty())
        return;
    // The chosen path is remembered before the write, so it is kept even when the save fails.
    window.host().state().LastDialogFile = path;
    const platform::FileResult saved = platform::WriteFileAtomically(path, read.bytes);
    window.setStatusText(QString());
    if (!saved.ok())
        platform::messageBox(saved.refusal != platform::FileRefusal::None
                                 ? platform::FileRefusalText(path, saved.refusal)
                                 : FileErrorMessage(path, saved.error),
                             u"Chyba"_s, MsgButton::Ok, MsgIcon::Critical, MsgButton::Ok, &window);
}

void DeleteObjectAfterQuestion(PhoneInfoWindow &window, const QString &type)
{
    // The participle is part of each variant because its ending must agree with the Czech noun
    // before it.
    const QString what = isLogo(type) ? u"logo operátora uložené"_s : u"vlastní melodii uloženou"_s;
    // No is the preselected button, and anything other than Yes, including a closed box, leaves
    // the object in the phone.
    if (platform::messageBox(u"Opravdu vymazat "_s + what + u" v telefonu ?"_s, u"Pozor"_s,
                             MsgButton::Yes | MsgButton::No, MsgIcon::Warning, MsgButton::No,
                             &window) != MsgButton::Yes)
        return;
    // The guard is created after the question, so the window is not marked busy while the user
    // decides; it then lives to the end of the function and covers the exchange.
    const PhoneInfoWindow::Busy busy(window);
    if (!objectstore::DeleteBinaryObject(type))
        ShowCommError();
}
