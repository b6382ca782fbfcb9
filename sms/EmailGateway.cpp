#include "EmailGateway.h"

#include "settings/SettingKeys.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace {

// The length of the tail each gateway appends to a message.
constexpr int kTailLengths[3] = {4, 14, 4};

QString addressOf(int k, const QString &text)
{
    switch (k) {
    case 1: {
        QString rest = text.mid(9);
        const qsizetype colon = rest.indexOf(u':');
        return colon < 0 ? rest : rest.left(colon);
    }
    case 2: {
        QString rest = text.mid(2);
        const qsizetype subject = rest.indexOf(QStringLiteral("S:"));
        if (subject >= 1)
            return rest.left(subject);
        const qsizetype at = rest.indexOf(u'@');
        const qsizetype dash = at < 0 ? -1 : rest.indexOf(u'-', at + 1);
        if (dash >= 1)
            return rest.left(dash);
        return rest;
    }
    case 3: {
        QString rest = text.mid(3);
        const qsizetype blank = rest.indexOf(u' ');
        return blank < 0 ? rest : rest.left(blank);
    }
    default:
        return {};
    }
}

} // namespace

EmailGateway EmailGatewayOf(int k)
{
    if (k < 1 || k > 3)
        return {};
    return {ReadSetting(EmailGatewayKey(k, EmailGatewayField::StartText)),
            ReadSetting(EmailGatewayKey(k, EmailGatewayField::Number)),
            ReadSetting(EmailGatewayKey(k, EmailGatewayField::Text))};
}

void StoreBlankEmailGateway(int k)
{
    if (k < 1 || k > 3)
        return;
    const EmailGateway gateway = EmailGatewayOf(k);
    for (const auto &[field, value] : {std::pair{EmailGatewayField::Number, gateway.number},
                                       std::pair{EmailGatewayField::Text, gateway.pattern}}) {
        // The stored text itself, not the built-in value the table gives for a missing key.
        SettingKey key = EmailGatewayKey(k, field);
        key.defaultValue.clear();
        if (ReadSetting(key).trimmed().isEmpty())
            WriteSetting(key, value);
    }
}

int EmailGatewayTailLength(int k)
{
    return k >= 1 && k <= 3 ? kTailLengths[k - 1] : 0;
}

bool IsEmailSMS(const QString &text)
{
    if (!text.contains(u'@'))
        return false;
    for (int k = 3; k >= 1; --k) {
        if (text.startsWith(EmailGatewayOf(k).mark))
            return true;
    }
    return false;
}

EmailSMSReply EmailSMSReplyOf(const QString &text)
{
    EmailSMSReply reply;
    for (int k = 1; k <= 3; ++k) {
        const EmailGateway gateway = EmailGatewayOf(k);
        if (!text.startsWith(gateway.mark))
            continue;
        reply.gateway = k;
        reply.number = gateway.number;
        reply.address = addressOf(k, text);
        reply.pattern = gateway.pattern;
        reply.tailLength = EmailGatewayTailLength(k);
        if (gateway.mark.trimmed().isEmpty()) {
            const SettingKey mark = EmailGatewayKey(k, EmailGatewayField::StartText);
            WriteSetting(mark, mark.defaultValue);
        }
    }
    return reply;
}

QString EmailReplyText(const EmailSMSReply &reply)
{
    QString text = reply.pattern;
    text.replace(QStringLiteral("adr"), reply.address);
    return text;
}

bool IsPlainEmailAddress(const QString &address)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
    return plain.match(address).hasMatch();
}

QString EmailReplyUrl(const QString &address)
{
    const QString plain = address.trimmed();
    if (!IsPlainEmailAddress(plain))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(plain);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Subject"), QStringLiteral("RE:"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString EmailSMSSender(const QString &text)
{
    return IsEmailSMS(text) ? EmailSMSReplyOf(text).address : QString();
}
