#include "common/ListTypes.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestListTypes : public QObject
{
    Q_OBJECT

private slots:
    void smsStatusBothWays();
    void unknownStatus();
};

void TestListTypes::smsStatusBothWays()
{
    const QList<QPair<QString, int>> table = {{u"Nová"_s, 14},     {u"Přečtena"_s, 8}, {u"Přečtena+"_s, 15},
                                              {u"Neodesl."_s, 16}, {u"Odeslána"_s, 9}, {u"???"_s, 0}};
    for (const auto &[text, icon] : table) {
        QCOMPARE(SMSStatusText(icon), text);
        QCOMPARE(SMSStatusIconOf(text), icon);
    }
}

void TestListTypes::unknownStatus()
{
    QCOMPARE(SMSStatusText(3), u"???"_s);
    // Status words are compared exactly; plain letters are a different word.
    QCOMPARE(SMSStatusIconOf(u"Prectena"_s), 0);
    QCOMPARE(SMSStatusIconOf(u"nová"_s), 0);
}

QTEST_MAIN(TestListTypes)
#include "tst_listtypes.moc"
