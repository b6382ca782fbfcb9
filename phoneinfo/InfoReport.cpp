/*
 * Builds the report line by line from the fields and the time passed in. An empty field still gets
 * its line with the label, so the number of lines stays the same.
 */
#include "InfoReport.h"

#include "common/TextRoutines.h"

using namespace Qt::StringLiterals;

QStringList PhoneInfoReportLines(const PhoneInfoFields &f, const QDateTime &now)
{
    const QString rule(60, u'-');
    QStringList lines;
    lines << u"Výpis informací o telefonu"_s << rule << u" "_s;
    lines << u"     Výrobce, model : "_s + f.makerModel;
    lines << u"     Verze firmware : "_s + f.firmware;
    lines << u"               IMEI : "_s + f.imei;
    lines << u"               IMSI : "_s + f.imsi;
    lines << u"                SIM : "_s + f.sim;
    lines << u" "_s;
    lines << u"   Aktivní operátor : "_s + f.operatorText;
    lines << u" Area code, Cell ID : "_s + f.areaCode + u',' + f.cellId;
    lines << u"      SMS středisko : "_s + f.smsCentre;
    lines << u" "_s;
    // The label and the blanks that replace it on the later rows are both 22 characters wide, so
    // the five slots line up: k = 1 prints 22 blanks, "2." and the padded name.
    for (int k = 0; k < 5; ++k) {
        const QString label = k == 0 ? u"      Vlastní čísla : "_s : QString(22, u' ');
        lines << label + QString::number(k + 1) + u'.' + PadRight(f.ownNames[k], 20) + f.ownNumbers[k];
    }
    lines << u" "_s;
    lines << u"   Stav akumulátoru : "_s + f.battery;
    lines << u"     Úroveň signálu : "_s + f.signal;
    lines << u" "_s << rule;
    lines << u"Telkavo  <r-tekna>  "_s + now.toString(u"dd.MM.yyyy hh:mm"_s);
    return lines;
}
