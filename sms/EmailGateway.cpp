/*
 * Recognises an SMS that began as an e-mail by its opening mark, cuts the sender's address out of
 * it and prepares the answer, either as an SMS through the gateway or as a "mailto:" link. Marks,
 * numbers and patterns are asked of the settings store on each call, with a built-in table behind
 * them. EmailSMSReplyOf gathers all that a reply needs, and EmailReplyText then turns that record
 * into text. Looking up a reply can also write to the store, when the matching mark is blank.
 */
#include "EmailGateway.h"

#include "platform/SettingsStore.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace {

const QString kSection = QStringLiteral("EMail");

struct Defaults
{
    const char16_t *mark;
    const char16_t *number;
    const char16_t *pattern;
    int tail;
};
// Row k - 1 belongs to operator k. The tail counts from the end of the default pattern: 4 is
// "text", 14 is "(predmet) text".
constexpr Defaults kDefaults[3] = {
    {u"Z emailu", u"999111", u"EML adr text", 4},
    {u"F:", u"4616", u"#adr (predmet) text", 14},
    {u"Od ", u"2255", u"adr text", 4},
};

QString key(int k, const char *word)
{
    return QString::number(k) + u'_' + QLatin1String(word);
}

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
        // A subject mark at position 0 would leave an empty address, so it is passed over.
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
    const Defaults &d = kDefaults[k - 1];
    return {platform::GetSetting(kSection, key(k, "StartText"), QString::fromUtf16(d.mark)),
            platform::GetSetting(kSection, key(k, "Number"), QString::fromUtf16(d.number)),
            platform::GetSetting(kSection, key(k, "Text"), QString::fromUtf16(d.pattern))};
}

void StoreBlankEmailGateway(int k)
{
    if (k < 1 || k > 3)
        return;
    const EmailGateway gateway = EmailGatewayOf(k);
    for (const auto &[word, value] :
         {std::pair{"Number", gateway.number}, std::pair{"Text", gateway.pattern}}) {
        // The empty default makes a missing key look like a blank one, so one test covers both,
        // and a key that holds text is left alone.
        if (platform::GetSetting(kSection, key(k, word), QString()).trimmed().isEmpty())
            platform::SaveSetting(kSection, key(k, word), value);
    }
}

int EmailGatewayTailLength(int k)
{
    return k >= 1 && k <= 3 ? kDefaults[k - 1].tail : 0;
}

bool IsEmailSMS(const QString &text)
{
    // Tested first, as it spares ordinary messages the reads from the store.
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
        // An empty mark begins every text. Writing the default back lets later calls tell this
        // gateway by its mark again.
        if (gateway.mark.trimmed().isEmpty())
            platform::SaveSetting(kSection, key(k, "StartText"), QString::fromUtf16(kDefaults[k - 1].mark));
    }
    return reply;
}

QString EmailReplyText(const EmailSMSReply &reply)
{
    QString text = reply.pattern;
    // With "#adr (predmet) text" the address lands before the tail, so tailLength still counts the
    // right characters from the end.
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
    // Setting the parts one by one leaves the escaping to QUrl: a "%" in the local part goes out
    // as "%25".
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
    // EmailSMSReplyOf does not look for an "@", so IsEmailSMS must filter first; otherwise
    // "F:ahoj" would give "ahoj" as an address.
    return IsEmailSMS(text) ? EmailSMSReplyOf(text).address : QString();
}
