#pragma once
// The operator logo ("bmp") and the own ring tone ("mid") of the phone's object store,
// moved to and from files by the phone-information window: upload a file, read the object
// back and save it, delete it. The bytes go unchanged both ways; the exchanges are the
// object store's (objectstore/ObjectTransfer). The window's status panel tells the progress.

#include <QString>

class PhoneInfoWindow;

namespace phoneobjects {

inline QString LogoType()
{
    return QStringLiteral("bmp");
}
inline QString RingToneType()
{
    return QStringLiteral("mid");
}

// The progress of part k of n as " 50 %": a blank, the percentage rounded to a whole
// number (no digit for 0), a blank and "%".
QString TransferPercentText(int part, int count);

} // namespace phoneobjects

// Writes the file into the phone as the object of that type: the stored object is deleted
// first, then every part is sent. The status panel ends with "O.K." or "Chyba zápisu !!!";
// a failed write also says that the object stored before is gone. A file that cannot be
// read (a folder, a FIFO, a device) is reported and sends nothing. True when every part was
// taken.
bool UploadFileToPhone(PhoneInfoWindow &window, const QString &path, const QString &type);

// Reads the object of that type and saves it under a name the user chooses. An object that
// came cut short or with a part that is not hexadecimal is reported and never saved; the
// file is replaced as a whole or not at all, and a failed save is reported.
void DownloadObjectToFile(PhoneInfoWindow &window, const QString &type);

// "Opravdu vymazat ... v telefonu ?", and on Yes the delete command.
void DeleteObjectAfterQuestion(PhoneInfoWindow &window, const QString &type);

// The probe "AT" before a write; on no answer the communication error is shown.
bool PhoneAnswersProbe();
