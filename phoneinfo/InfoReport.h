#pragma once
// The report of the information page, printed or saved as text: 24 lines whose values start
// in column 23. Pure text from the page's boxes as they stand (the cell description and the
// bars are not part of it).

#include "PhoneInfoFields.h"

#include <QDateTime>
#include <QStringList>

QStringList PhoneInfoReportLines(const PhoneInfoFields &fields, const QDateTime &now);
