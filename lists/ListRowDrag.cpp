#include "lists/ListRowDrag.h"

#include <QCoreApplication>
#include <QMimeData>

namespace {

QByteArray payloadOf(ListKind kind)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QByteArray::number(static_cast<int>(kind));
}

} // namespace

QMimeData *MakeListRowsMimeData(ListKind kind)
{
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(ListRowsMimeType), payloadOf(kind));
    return data;
}

std::optional<ListKind> ListOfRowDrag(const QMimeData *data)
{
    if (!data || !data->hasFormat(QString::fromLatin1(ListRowsMimeType)))
        return std::nullopt;
    const QList<QByteArray> parts = data->data(QString::fromLatin1(ListRowsMimeType)).split('\n');
    if (parts.size() != 2 || parts.at(0) != QByteArray::number(QCoreApplication::applicationPid()))
        return std::nullopt;
    bool ok = false;
    const int kind = parts.at(1).toInt(&ok);
    if (!ok || kind < 0 || kind > 2)
        return std::nullopt;
    return static_cast<ListKind>(kind);
}
