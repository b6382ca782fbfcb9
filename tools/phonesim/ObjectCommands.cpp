// The Siemens object store: operator logo "bmp", ring tone "mid" and calendar entries
// "vcs", written with AT^SBNW in hexadecimal parts after a prompt and read with AT^SBNR.

#include "Commands.h"
#include "PhoneCore.h"

#include <algorithm>
#include <cctype>

namespace phonesim {

namespace {

// The phone hands an object out in parts of this many bytes (352 hexadecimal digits).
constexpr int kReadPartBytes = 176;
constexpr int kMaxObjectBytes = 64 * 1024;

bool knownType(const QString &type)
{
    return type == u"bmp" || type == u"mid" || type == u"vcs" || type == u"vcf";
}

int maxIndex(const QString &type)
{
    return type == u"vcs" || type == u"vcf" ? 99 : 0;
}

bool isHex(const QByteArray &text)
{
    for (const char ch : text)
        if (!std::isxdigit(static_cast<unsigned char>(ch)))
            return false;
    return text.size() % 2 == 0;
}

// The type, with or without quotes, and the index of a command's arguments.
bool target(PhoneCore &c, const QList<QByteArray> &a, QString *type, int *index)
{
    *type = QString::fromLatin1(unquote(a.value(0))).toLower();
    return c.state().family == Family::Siemens && knownType(*type) && toNumber(a.value(1), index) &&
           *index >= 0 && *index <= maxIndex(*type);
}

// One refusal of that step for that index is used up; true when the phone must refuse.
bool refused(PhoneCore &c, const QByteArray &step, int index)
{
    QList<PhoneCore::ObjectRefusal> &list = c.objectRefusals;
    for (qsizetype i = 0; i < list.size(); ++i) {
        PhoneCore::ObjectRefusal &r = list[i];
        if (r.step != step || (r.index >= 0 && r.index != index))
            continue;
        if (r.times > 0 && --r.times == 0)
            list.removeAt(i);
        return true;
    }
    return false;
}

QByteArray typeField(const QByteArray &asGiven, const QString &type)
{
    // The read header names the type the way the PC asked for it.
    return isQuoted(asGiven) ? quoted(type.toLatin1()) : type.toLatin1();
}

AtResult sbnr(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({R"(^SBNR: ("bmp",(0)),("mid",(0)),("vcs",(0-99)),("vcf",(0-99)))"});
    const QList<QByteArray> a = splitArgs(cmd.args);
    QString type;
    int index = 0;
    if (cmd.kind != AtCommand::Set || a.size() != 2 || !target(c, a, &type, &index))
        return c.cmeError(21);
    if (refused(c, "read", index))
        return AtResult::error();
    // A garbled answer: the header lines come, their data lines do not, and OK follows;
    // or a cut one: every line comes but no final result.
    const bool headersOnly = refused(c, "header", index);
    const bool cut = !headersOnly && refused(c, "cut", index);
    const QByteArray object = c.state().objects.value(type).value(index);
    QList<QByteArray> lines;
    const int parts =
        std::max(headersOnly ? 1 : 0, int((object.size() + kReadPartBytes - 1) / kReadPartBytes));
    for (int k = 0; k < parts; ++k) {
        lines.append("^SBNR: " + typeField(a.at(0), type) + ',' + QByteArray::number(index) + ',' +
                     QByteArray::number(k + 1) + ',' + QByteArray::number(parts));
        if (!headersOnly)
            lines.append(object.mid(qsizetype(k) * kReadPartBytes, kReadPartBytes).toHex().toUpper());
    }
    return cut ? AtResult{AtResult::Silent, 0, lines} : AtResult::ok(lines);
}

AtResult sbnw(PhoneCore &c, const AtCommand &cmd)
{
    if (cmd.kind == AtCommand::Test)
        return AtResult::ok({R"(^SBNW: ("bmp",(0)),("mid",(0)),("vcs",(0-99)),("vcf",(0-99)),(0-9),(1-9))"});
    const QList<QByteArray> a = splitArgs(cmd.args);
    QString type;
    int index = 0;
    int part = -1;
    if (cmd.kind != AtCommand::Set || a.size() < 3 || a.size() > 4 || !target(c, a, &type, &index) ||
        !toNumber(a.at(2), &part))
        return c.cmeError(21);
    const QString key = type + u',' + QString::number(index);
    if (a.size() == 3 || part == 0) {
        if (part != 0)
            return c.cmeError(21);
        c.state().objects[type].remove(index);
        return AtResult::ok();
    }
    if (refused(c, "start", index)) {
        c.uploadKey.clear();
        return AtResult::error();
    }
    // As many parts as the type's size limit allows: each holds a byte at least, and the
    // last may be empty.
    const int maxParts = c.objectLimits.value(type, kMaxObjectBytes) + 1;
    int count = 0;
    if (!toNumber(a.at(3), &count) || count < 1 || count > maxParts || part < 1 || part > count)
        return c.cmeError(21);
    // Parts come in order; part 1 starts the object afresh.
    if (part == 1) {
        c.uploadKey = key;
        c.uploadBytes.clear();
        c.uploadParts = count;
        c.uploadNextPart = 1;
    } else if (c.uploadKey != key || c.uploadParts != count || c.uploadNextPart != part) {
        return c.cmeError(3);
    }
    c.expectData([type, index](PhoneCore &core, const QByteArray &data) {
        if (refused(core, "data", index)) {
            core.uploadKey.clear();
            return AtResult::error();
        }
        const QByteArray hex = data.trimmed();
        const int limit = core.objectLimits.value(type, kMaxObjectBytes);
        if (!isHex(hex) || core.uploadBytes.size() + hex.size() / 2 > limit) {
            core.uploadKey.clear();
            return core.cmeError(24);
        }
        core.uploadBytes += QByteArray::fromHex(hex);
        if (core.uploadNextPart++ == core.uploadParts) {
            core.state().objects[type].insert(index, core.uploadBytes);
            core.uploadKey.clear();
            core.uploadBytes.clear();
        }
        return AtResult::ok();
    });
    return {AtResult::Prompt, 0, {}};
}

} // namespace

QString objectControlLine(PhoneCore &core, const QString &arg)
{
    const QStringList words = arg.split(u' ', Qt::SkipEmptyParts);
    if (words.value(0) == u"limit") {
        bool ok = false;
        const int bytes = words.value(2).toInt(&ok);
        if (words.size() != 3 || !knownType(words.at(1)) || !ok || bytes < 0 || bytes > kMaxObjectBytes)
            return QStringLiteral("object limit bmp|mid|vcs|vcf <bytes, at most 65536>");
        core.objectLimits.insert(words.at(1), bytes);
        return {};
    }
    if (words == QStringList{QStringLiteral("refuse"), QStringLiteral("off")}) {
        core.objectRefusals.clear();
        return {};
    }
    const QString usage =
        QStringLiteral("object refuse start|data|read|header|cut <index>|any [<times>] or object refuse off");
    if (words.size() < 3 || words.size() > 4 || words.at(0) != u"refuse")
        return usage;
    const QString step = words.at(1);
    if (step != u"start" && step != u"data" && step != u"read" && step != u"header" && step != u"cut")
        return usage;
    PhoneCore::ObjectRefusal r;
    r.step = step.toLatin1();
    bool ok = true;
    if (words.at(2) != u"any")
        r.index = words.at(2).toInt(&ok);
    if (!ok || (words.at(2) != u"any" && r.index < 0))
        return usage;
    if (words.size() == 4) {
        r.times = words.at(3).toInt(&ok);
        if (!ok || r.times < 1)
            return usage;
    }
    core.objectRefusals.append(r);
    return {};
}

void registerObjectCommands(PhoneCore &core)
{
    core.setHandler("^SBNR", sbnr);
    core.setHandler("^SBNW", sbnw);
}

} // namespace phonesim
