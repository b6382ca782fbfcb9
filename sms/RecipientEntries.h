#pragma once
// A list of phone numbers as the compose window's recipients field and an SMS rule's
// numbers hold it: "1234; 5678; ".

#include <QString>
#include <QStringList>

// The entries: the pieces between ";" after every blank was removed; empty pieces are no
// entries.
QStringList RecipientEntries(const QString &list);
