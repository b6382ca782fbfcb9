#include "common/TextRoutines.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextRoutines : public QObject
{
    Q_OBJECT

private slots:
    void padding_data();
    void padding();
    void numberChecks_data();
    void numberChecks();
    void numberKeys_data();
    void numberKeys();
    void removeDiacritics_data();
    void removeDiacritics();
    void removeDiacriticsWholeTable();
    void openFailureTexts_data();
    void openFailureTexts();
    void openFailureShowsItsText();
    void fileExists();
};

void TestTextRoutines::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");

    QTest::newRow("position") << u"12"_s << 4 << u"  12"_s << u"12  "_s;
    QTest::newRow("name in 5") << u"Eva"_s << 5 << u"  Eva"_s << u"Eva  "_s;
    QTest::newRow("exact width") << u"abcd"_s << 4 << u"abcd"_s << u"abcd"_s;
    QTest::newRow("empty") << QString() << 4 << u"    "_s << u"    "_s;
    QTest::newRow("zero width") << u"ab"_s << 0 << u"ab"_s << u"ab"_s;
    QTest::newRow("negative width") << u"ab"_s << -3 << u"ab"_s << u"ab"_s;
    const QString longName = u"Jaroslava Nováková-Přibylová 30"_s;
    QTest::newRow("too long stays whole") << longName << 25 << longName << longName;
    QTest::newRow("widest field") << u"x"_s << 255 << QString(254, u' ') + u"x"_s
                                  << u"x"_s + QString(254, u' ');
}

void TestTextRoutines::padding()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(PadLeft(text, width), left);
    QCOMPARE(PadRight(text, width), right);
}

void TestTextRoutines::numberChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("list");

    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("international") << u"+420603123456"_s << true << true;
    QTest::newRow("service code") << u"*#06#"_s << true << true;
    QTest::newRow("pause comma") << u"123,45"_s << true << true;
    QTest::newRow("question mark alone") << u"?"_s << true << false;
    QTest::newRow("wildcard in number") << u"60312345?"_s << true << false;
    QTest::newRow("blank in number") << u"603 123 456"_s << false << true;
    QTest::newRow("two recipients") << u"+420603111222; +420777333444"_s << false << true;
    QTest::newRow("lone separator") << u";"_s << false << true;
    QTest::newRow("letter at end") << u"603123a"_s << false << false;
    QTest::newRow("letter at start") << u"x603123"_s << false << false;
    QTest::newRow("minus") << u"603-123"_s << false << false;
    QTest::newRow("non-ASCII digits") << u"٦٠٣"_s << false << false;
    QTest::newRow("full-width digits") << u"６０３"_s << false << false;
    // These would end or change an AT command line if they reached the wire.
    QTest::newRow("backspace alone") << u"\b"_s << false << false;
    QTest::newRow("backspace inside") << u"603\b4"_s << false << false;
    QTest::newRow("CR") << u"603\r"_s << false << false;
    QTest::newRow("LF") << u"603\nATD112"_s << false << false;
    QTest::newRow("Ctrl-Z") << u"603\x1a"_s << false << false;
    QTest::newRow("ESC") << u"603\x1b"_s << false << false;
    QTest::newRow("double quote") << u"603\";"_s << false << false;
    QTest::newRow("NUL") << QString(u"603\0"_s) << false << false;
    QTest::newRow("tab") << u"603\t1"_s << false << false;
}

void TestTextRoutines::numberChecks()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(bool, list);
    QCOMPARE(IsValidNumber(text), number);
    QCOMPARE(IsValidNumberList(text), list);
}

void TestTextRoutines::numberKeys_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("number");
    QTest::addColumn<bool>("list");

    QTest::newRow("backspace") << QChar(8) << true << true;
    QTest::newRow("digit 0") << QChar(u'0') << true << true;
    QTest::newRow("digit 9") << QChar(u'9') << true << true;
    QTest::newRow("plus") << QChar(u'+') << true << true;
    QTest::newRow("star") << QChar(u'*') << true << true;
    QTest::newRow("hash") << QChar(u'#') << true << true;
    QTest::newRow("comma") << QChar(u',') << true << true;
    QTest::newRow("question mark") << QChar(u'?') << true << false;
    QTest::newRow("blank") << QChar(u' ') << false << true;
    QTest::newRow("semicolon") << QChar(u';') << false << true;
    QTest::newRow("letter") << QChar(u'a') << false << false;
    QTest::newRow("CR") << QChar(u'\r') << false << false;
    QTest::newRow("Ctrl-Z") << QChar(0x1a) << false << false;
    QTest::newRow("ESC") << QChar(0x1b) << false << false;
    QTest::newRow("double quote") << QChar(u'"') << false << false;
    QTest::newRow("delete") << QChar(0x7f) << false << false;
}

void TestTextRoutines::numberKeys()
{
    QFETCH(QChar, key);
    QFETCH(bool, number);
    QFETCH(bool, list);
    QCOMPARE(IsValidNumberKey(key), number);
    QCOMPARE(IsValidNumberListKey(key), list);
}

void TestTextRoutines::removeDiacritics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    QTest::newRow("Czech sentence") << u"Příliš žluťoučký kůň úpěl ďábelské ódy"_s
                                    << u"Prilis zlutoucky kun upel dabelske ody"_s;
    QTest::newRow("capitals") << u"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY"_s << u"ZLUTOUCKY KUN UPEL DABELSKE ODY"_s;
    QTest::newRow("Hungarian and German") << u"őô Ű ëü ÖË"_s << u"oo U eu OE"_s;
    QTest::newRow("letters outside the table") << u"äľĺŕ ÄĽ ß"_s << u"äľĺŕ ÄĽ ß"_s;
    QTest::newRow("status word") << u"Přečtena+"_s << u"Prectena+"_s;
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain text and digits") << u"AT+CMGS=12;\r"_s << u"AT+CMGS=12;\r"_s;
}

void TestTextRoutines::removeDiacritics()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    const QString original = text;
    const QString result = RemoveDiacritics(text);
    QCOMPARE(result, plain);
    QCOMPARE(result.size(), text.size());
    QCOMPARE(text, original);
}

void TestTextRoutines::removeDiacriticsWholeTable()
{
    // Letter i of the first text becomes letter i of the second, for all 42 pairs.
    const QString accented = u"žščřďťňŽŠČŘĎŤŇáéěíóúůýÁÉĚÍÓÚŮÝëöőôűüËÖŐÔŰÜ"_s;
    const QString plain = u"zscrdtnZSCRDTNaeeiouuyAEEIOUUYeooouuEOOOUU"_s;
    QCOMPARE(accented.size(), 42);
    QCOMPARE(RemoveDiacritics(accented), plain);
    QCOMPARE(RemoveDiacritics(plain), plain);
}

void TestTextRoutines::openFailureTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("2") << 2 << u"File not found"_s;
    QTest::newRow("3") << 3 << u"Path not found"_s;
    QTest::newRow("5") << 5 << u"Access denied"_s;
    QTest::newRow("8") << 8 << u"Out of memory"_s;
    QTest::newRow("11") << 11 << u"Invalid EXE file or error in EXE image"_s;
    QTest::newRow("26") << 26 << u"A sharing violation occurred"_s;
    QTest::newRow("27") << 27 << u"Incomplete or invalid file association"_s;
    QTest::newRow("28") << 28 << u"DDE Time out"_s;
    QTest::newRow("29") << 29 << u"DDE transaction failed"_s;
    QTest::newRow("30") << 30 << u"DDE busy"_s;
    QTest::newRow("31") << 31 << u"No association for file extension"_s;
    QTest::newRow("32") << 32 << u"DLL not found"_s;
    for (int code : {0, 1, 4, 6, 7, 9, 10, 12, 25})
        QTest::addRow("%d", code) << code << u"Unknown error"_s;
}

void TestTextRoutines::openFailureTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(OpenFailureText(code), text);
}

void TestTextRoutines::openFailureShowsItsText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const struct
    {
        QString file;
        qint32 code;
        QString text;
    } cases[] = {
        {dir.filePath(u"chybí.tlf"_s), 2, u"File not found"_s},
        {dir.filePath(u"není/seznam.tlf"_s), 3, u"Path not found"_s},
    };
    for (const auto &c : cases) {
        QCOMPARE(ShellOpenFile(c.file), c.code);
        ScriptedDialogs dialogs;
        dialogs.expectMessage(platform::MsgButton::Ok);
        OpenFileWithAssociation(c.file);
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.last().text, c.text);
        QCOMPARE(dialogs.last().title, u"Telkavo"_s);
        QCOMPARE(dialogs.last().buttons, platform::MsgButtons(platform::MsgButton::Ok));
        QCOMPARE(dialogs.last().icon, platform::MsgIcon::None);
        QVERIFY2(dialogs.problems().isEmpty(), qPrintable(dialogs.problems()));
    }
}

void TestTextRoutines::fileExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"seznam.tlf"_s);
    QVERIFY(!FileExists(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(FileExists(path)); // an empty file exists too
    QVERIFY(!FileExists(dir.path()));
    QVERIFY(!FileExists(QString()));
}

QTEST_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
