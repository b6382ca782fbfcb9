/*
 * Checks printing on two levels. The functions that build lines, dates, headers and wrapped text
 * are compared as plain strings. Whole lists are printed into a PDF through PrintToPdf, which
 * pdftotext then turns back into text for searching. The flag of PrintCurrentList chooses between
 * the whole list and the selected rows. A test that prints twice removes the first PDF, so that
 * old output can't satisfy the later checks.
 */
#include "FilesFixture.h"
#include "alarms/AlarmSlots.h"
#include "common/TextRoutines.h"
#include "files/PrintLayout.h"
#include "files/PrintList.h"
#include "host/CommandIds.h"
#include "platform/Printer.h"
#include "support/TestMain.h"

#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace Qt::StringLiterals;
using platform::MsgButton;

namespace {

// The text of a printed PDF as pdftotext reads it, the layout kept.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    // False covers a program that didn't start as well as one that ran too long. The empty text
    // then makes the searches for expected words fail.
    if (!process.waitForFinished(60000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Runs of blanks as one: pdftotext guesses the spacing from the glyph positions.
QString squeezed(const QString &text)
{
    // Line breaks are left alone, so a search still can't match across two printed lines.
    QString out = text;
    static const QRegularExpression blanks(u" +"_s);
    out.replace(blanks, u" "_s);
    return out;
}

QStringList pdfPages(const QString &pdf)
{
    // pdftotext ends every page with a form feed.
    QStringList pages = pdfText(pdf).split(u'\f');
    // The form feed after the last page leaves an empty piece at the end of the split, which would
    // count as a page.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Prints into a PDF of the fixture's folder for the length of a scope.
struct PrintToPdf
{
    QString file;
    // Declare it after the fixture: it is then destroyed first, while the fixture's folder and the
    // PDF in it still exist.
    explicit PrintToPdf(const FilesFixture &f) : file(f.path(u"tisk.pdf"_s))
    {
        platform::setPrintToFile(file);
    }
    ~PrintToPdf()
    {
        platform::setPrintToFile(QString());
        // KEEP_PDF names a place to keep the output for a look by eye. QFile::copy doesn't
        // overwrite, so run a single test or the first PDF stays.
        if (qEnvironmentVariableIsSet("KEEP_PDF"))
            QFile::copy(file, QString::fromLocal8Bit(qgetenv("KEEP_PDF")));
    }
};

} // namespace

class TestPrintList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void phoneBookLines_data();
    void phoneBookLines();
    void callAndAlarmLines();
    void smsDates_data();
    void smsDates();
    void smsNumberWithName();
    void wrapping_data();
    void wrapping();
    void phoneBookPdfPagesAndHeaders();
    void selectedRowsOnly();
    void smsPdf();
    void messageWindowPrintsItsMessage();
    void callsAndAlarmsPdf();
    void emptyListsPrintNothing();
    void noPrinterIsReported();
};

// QtTest runs this before the other slots, and a skip here skips them too, including those that
// compare strings without a PDF.
void TestPrintList::initTestCase()
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read the printed PDF");
}

// A line is the position in 6 characters, 7 blanks, the name in 25, the number in 22, a blank, 6
// for the mark and then the note. The "#" goes straight before the digits, so "  12" becomes "
// #12".
void TestPrintList::phoneBookLines_data()
{
    QTest::addColumn<PhoneBookRow>("row");
    QTest::addColumn<bool>("siemens");
    QTest::addColumn<QString>("line");
    const QString blanks7(7, u' ');
    // The "!" at the end of a name is the VIP mark. It is cut off for Siemens and printed as part
    // of the name for Sagem.
    QTest::newRow("VIP mark dropped on Siemens")
        << PhoneBookRow{u"  12"_s, 1, u"Doma!"_s, u"123"_s, u"*"_s, {}} << true
        << u"   #12"_s + blanks7 + PadRight(u"Doma"_s, 25) + PadRight(u"123"_s, 22) + u" "_s +
               PadRight(u"*"_s, 6);
    QTest::newRow("kept on Sagem") << PhoneBookRow{u"   1"_s, 1, u"Doma!"_s, u"123"_s, {}, {}} << false
                                   << u"    #1"_s + blanks7 + PadRight(u"Doma!"_s, 25) +
                                          PadRight(u"123"_s, 22) + u" "_s + QString(6, u' ');
    // The note has 40 characters and is cut to its first 35 plus " ...", which makes 39. The 35th
    // character is a blank, so two blanks stand before the dots.
    const QString note40 = u"Poznámka, která má přesně čtyřicet znaků"_s;
    QTest::newRow("long note cut") << PhoneBookRow{u"   2"_s, 1, u"Ab"_s, u"1"_s, {}, note40} << true
                                   << u"    #2"_s + blanks7 + PadRight(u"Ab"_s, 25) + PadRight(u"1"_s, 22) +
                                          u" "_s + QString(6, u' ') + note40.left(35) + u" ..."_s;
}

void TestPrintList::phoneBookLines()
{
    QFETCH(PhoneBookRow, row);
    QFETCH(bool, siemens);
    QFETCH(QString, line);
    QCOMPARE(PhoneBookPrintLine(row, siemens), line);
}

void TestPrintList::callAndAlarmLines()
{
    QCOMPARE(CallPrintLine(CallRow{u"   3"_s, 12, u"Eva"_s, u"+420777"_s, u"Ztracené volání"_s}),
             u"    #3  "_s + PadRight(u"Ztracené volání"_s, 18) + PadRight(u"Eva"_s, 25) + u"+420777"_s);
    // The date is turned round from year first to day first. The word "Narozen." is not a text of
    // the row but follows from its number 4; number 2 gives "Setkání" in callsAndAlarmsPdf.
    QCOMPARE(AlarmPrintLine(
                 AlarmRow{u"   5"_s, 4, u"2027/03/09  07:05"_s, u"Ano"_s, u"Ročně"_s, u"Jana"_s, {}, u"4"_s}),
             u"  #5  "_s + PadRight(u"09.03.2027  07:05"_s, 20) + u"Ano   "_s + PadRight(u"Ročně"_s, 10) +
                 PadRight(u"Narozen."_s, 12) + u"Jana"_s);
}

// The list has years of two digits, and printing adds the century: 04 becomes 2004 and 99 becomes
// 1999. A text that isn't a date is printed unchanged instead of being lost.
void TestPrintList::smsDates_data()
{
    QTest::addColumn<QString>("listDate");
    QTest::addColumn<QString>("printed");
    QTest::newRow("2004") << u"04/01/02,12:00:00"_s << u"02.01.2004  12:00:00"_s;
    QTest::newRow("1999") << u"99/12/31,23:59:59"_s << u"31.12.1999  23:59:59"_s;
    QTest::newRow("stored message") << QString() << QString();
    QTest::newRow("not a date") << u"včera"_s << u"včera"_s;
}

void TestPrintList::smsDates()
{
    QFETCH(QString, listDate);
    QFETCH(QString, printed);
    QCOMPARE(SMSPrintDate(listDate), printed);
}

void TestPrintList::smsNumberWithName()
{
    // When the name is the number itself, it is printed once, without braces.
    QCOMPARE(SMSPrintNumber(u"+420601"_s, u"+420601"_s), u"+420601"_s);
    // The number in brackets after the name is dropped. Two blanks are left before the closing
    // brace, and this comparison counts them.
    QCOMPARE(SMSPrintNumber(u"Jan Novák (3)"_s, u"+420601"_s), u"+420601  { Jan Novák  }"_s);
    QCOMPARE(SMSPrintHeader(u"1"_s, u"d"_s, u"Nová"_s, 12),
             u"Číslo, jméno\t:      1\r\nDatum a čas\t:      d\r\nStav, délka\t:      Nová\t12 zn."_s);
}

void TestPrintList::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrapped");
    // Ten characters to a line, each character one unit wide.
    QTest::newRow("fits") << u"krátký"_s << u"krátký"_s;
    // The first ten characters are "ahoj jak s". The break goes after the last blank among them,
    // and that blank stays at the end of the upper line.
    QTest::newRow("at the last blank") << u"ahoj jak se máš"_s << u"ahoj jak \nse máš"_s;
    QTest::newRow("long word broken") << u"abcdefghijklmno"_s << u"abcdefghij\nklmno"_s;
    // Counting starts anew after a break in the text itself, so the second line is measured from
    // "efgh".
    QTest::newRow("own breaks kept") << u"ab cd\nefgh ijklmn op"_s << u"ab cd\nefgh \nijklmn op"_s;
    // The second line has 11 characters and no blank, so it is cut after ten. The blank in "a b"
    // is before the break and must not be chosen.
    QTest::newRow("after a break, the new line's blank") << u"a b\ncdefghijklm"_s << u"a b\ncdefghijkl\nm"_s;
}

void TestPrintList::wrapping()
{
    QFETCH(QString, text);
    QFETCH(QString, wrapped);
    // The width comes from a function, so the wrapping can be tested without a font: one unit per
    // character against a limit of 10.
    QCOMPARE(WrapPrintText(text, 10, [](const QString &t) { return double(t.size()); }), wrapped);
}

// Title with page number and column header must be repeated on every page, not just on the first.
void TestPrintList::phoneBookPdfPagesAndHeaders()
{
    FilesFixture f;
    const PrintToPdf pdf(f);
    const QString note = u"Velmi dlouhá poznámka, která se na řádek nevejde celá"_s;
    for (int i = 1; i <= 200; ++i)
        f.addRow(ListKind::PhoneBook, PhoneBookRow{PadLeft(QString::number(i), 4),
                                                   1,
                                                   u"Člověk %1"_s.arg(i),
                                                   u"+42060%1"_s.arg(i),
                                                   {},
                                                   i == 7 ? note : QString()});
    // A free position is never printed.
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u" 201"_s, 1, {}, {}, {}, {}});
    f.host->showList(ListKind::PhoneBook);
    f.host->runCommand(Command::Print);
    QVERIFY(f.dialogs.asked().isEmpty());
    const QStringList pages = pdfPages(pdf.file);
    // A lower limit is enough, as the exact number of pages depends on font and paper.
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(pages[p].contains(u"Výpis telefonního seznamu   (Str. %1)"_s.arg(p + 1)),
                 qPrintable(pages[p]));
        QVERIFY(squeezed(pages[p]).contains(squeezed(QString::fromUtf16(PrintText::PhoneBookHeader))));
    }
    const QString all = squeezed(pages.join(QString()));
    QVERIFY(all.contains(u"#7 Člověk 7"_s));
    // The cut falls after a blank, so " ..." makes two in a row; both sides are squeezed to match
    // whatever spacing pdftotext finds.
    QVERIFY2(all.contains(squeezed(note.left(35) + u" ..."_s)), qPrintable(all));
    QVERIFY(!all.contains(note));
    QVERIFY(all.contains(u"#200"_s));
    QVERIFY(!all.contains(u"#201"_s));
}

void TestPrintList::selectedRowsOnly()
{
    FilesFixture f;
    const PrintToPdf pdf(f);
    for (int i = 1; i <= 3; ++i)
        f.addRow(ListKind::PhoneBook,
                 PhoneBookRow{PadLeft(QString::number(i), 4), 1, u"Jméno%1"_s.arg(i), u"1"_s, {}, {}});
    // Row indexes start at 0, so this selects "Jméno2".
    f.list(ListKind::PhoneBook)->row(1)->setSelected(true);
    f.host->showList(ListKind::PhoneBook);
    QVERIFY(f.host->runMenuItem(MenuItem::PhoneBookPrintSelected));
    const QString text = pdfText(pdf.file);
    QVERIFY(text.contains(u"Jméno2"_s));
    QVERIFY(!text.contains(u"Jméno1"_s));
    QVERIFY(!text.contains(u"Jméno3"_s));

    // Nothing selected: the page still has its title and header.
    f.list(ListKind::PhoneBook)->clearSelection();
    QFile::remove(pdf.file);
    // False prints the selected rows. For the phone book an empty selection still gives a page,
    // unlike SMS, where no file is made.
    PrintCurrentList(*f.host, false);
    QVERIFY(pdfText(pdf.file).contains(u"Výpis telefonního seznamu   (Str. 1)"_s));
}

void TestPrintList::smsPdf()
{
    FilesFixture f;
    const PrintToPdf pdf(f);
    // Sixty times six characters, the line break and 18 more make 379, the length expected in the
    // printed header.
    const QString longText = QString(u"slovo "_s).repeated(60) + u"\nDruhý řádek; konec"_s;
    f.addRow(ListKind::SMS, SMSRow{u"   1"_s, 8, u"Přečtena"_s, u"04/01/02,12:00:00"_s, u"Jan (2)"_s,
                                   u"+420601"_s, longText});
    f.addRow(ListKind::SMS, SMSRow{{}, 16, u"Neodesl."_s, {}, u"+420602"_s, {}, u"Krátká"_s});
    f.host->showList(ListKind::SMS);
    PrintCurrentList(*f.host, true);
    const QString text = squeezed(pdfText(pdf.file));
    QVERIFY2(text.contains(u"Str. 1"_s), qPrintable(text));
    QVERIFY(text.contains(u"Výpis SMS"_s));
    QVERIFY(text.contains(u"+420601 { Jan }"_s));
    QVERIFY(text.contains(u"02.01.2004 12:00:00"_s));
    QVERIFY(text.contains(u"Přečtena"_s));
    QVERIFY(text.contains(QString::number(longText.size()) + u" zn."_s));
    QVERIFY(text.contains(u"Druhý řádek; konec"_s));
    QVERIFY(text.contains(u"Krátká"_s));
    // The long text was wrapped into several lines, none of them over the page.
    const QStringList lines = text.split(u'\n');
    const auto wordLines = std::count_if(lines.begin(), lines.end(),
                                         [](const QString &l) { return l.trimmed().startsWith(u"slovo"_s); });
    // The 60 words are one line in the message, so several printed lines beginning with "slovo"
    // show that it was wrapped.
    QVERIFY2(wordLines >= 3, qPrintable(text));

    // Selected rows only, and none selected: nothing at all.
    QFile::remove(pdf.file);
    f.list(ListKind::SMS)->clearSelection();
    QVERIFY(f.host->runMenuItem(MenuItem::SMSPrintSelected));
    QVERIFY(!QFile::exists(pdf.file));
}

// With a text given, the current message is printed with its own header data but with that text as
// its body. Selection and active tab are not set here.
void TestPrintList::messageWindowPrintsItsMessage()
{
    FilesFixture f;
    const PrintToPdf pdf(f);
    f.addRow(ListKind::SMS, SMSRow{u"   1"_s, 14, u"Nová"_s, {}, u"111"_s, {}, u"první"_s});
    f.addRow(ListKind::SMS, SMSRow{u"   2"_s, 14, u"Nová"_s, {}, u"222"_s, {}, u"druhá"_s});
    f.list(ListKind::SMS)->setCurrentItem(f.list(ListKind::SMS)->row(1));
    PrintCurrentList(*f.host, false, u"upravená\r\nzpráva"_s);
    const QString text = pdfText(pdf.file);
    QVERIFY(text.contains(u"upravená"_s));
    QVERIFY(text.contains(u"zpráva"_s));
    QVERIFY(text.contains(u"222"_s));
    QVERIFY(!text.contains(u"111"_s));
    // The length is the list's text, not the edited one.
    QVERIFY(text.contains(u"5 zn."_s));
}

void TestPrintList::callsAndAlarmsPdf()
{
    FilesFixture f;
    const PrintToPdf pdf(f);
    f.addRow(ListKind::Calls, CallRow{u"   1"_s, 11, u"Eva"_s, u"+420777"_s, u"Volané číslo"_s});
    f.host->showList(ListKind::Calls);
    PrintCurrentList(*f.host, true);
    QString text = squeezed(pdfText(pdf.file));
    QVERIFY(text.contains(u"Výpis volání"_s));
    QVERIFY(text.contains(squeezed(QString::fromUtf16(PrintText::CallsHeader))));
    QVERIFY(text.contains(u"#1 Volané číslo Eva +420777"_s));

    MakeAlarmSlots(f.list(ListKind::Alarms));
    // Only the third slot is filled. The others stay empty, and an empty slot is not printed.
    writeRow(f.list(ListKind::Alarms)->row(2),
             AlarmRow{u"   3"_s, 2, u"2027/02/03  14:00"_s, u"Ne"_s, u"Týdně"_s, u"Porada"_s, {}, u"2"_s});
    f.host->showList(ListKind::Alarms);
    QFile::remove(pdf.file);
    PrintCurrentList(*f.host, true);
    text = squeezed(pdfText(pdf.file));
    QVERIFY(text.contains(u"Výpis alarmů"_s));
    QVERIFY(text.contains(squeezed(QString::fromUtf16(PrintText::AlarmsHeader))));
    QVERIFY2(text.contains(u"#3 03.02.2027 14:00 Ne Týdně Setkání Porada"_s), qPrintable(text));
    QVERIFY(!text.contains(u"#1 "_s));
}

// An empty list must return before the printer is opened: no file, no message, and no wait cursor
// left behind.
void TestPrintList::emptyListsPrintNothing()
{
    FilesFixture f;
    const PrintToPdf pdf(f);
    for (const ListKind kind : {ListKind::PhoneBook, ListKind::SMS, ListKind::Calls}) {
        f.host->showList(kind);
        PrintCurrentList(*f.host, true);
    }
    QVERIFY(!QFile::exists(pdf.file));
    QVERIFY(f.dialogs.asked().isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPrintList::noPrinterIsReported()
{
    // There is no PrintToPdf here, so the job goes to the real printer setup, and the failure
    // needs a system without a default printer.
    if (!QPrinterInfo::defaultPrinter().isNull() || !qEnvironmentVariableIsEmpty("TELKAVO_PRINT_TO_PDF"))
        QSKIP("this system has a default printer: the test would print on it");
    FilesFixture f;
    f.addRow(ListKind::PhoneBook, PhoneBookRow{u"   1"_s, 1, u"A"_s, u"1"_s, {}, {}});
    f.host->showList(ListKind::PhoneBook);
    f.dialogs.expectMessage(MsgButton::Ok);
    PrintCurrentList(*f.host, true);
    QCOMPARE(f.dialogs.last().text, u"Nastaly potíže při tisku."_s);
    QCOMPARE(f.dialogs.last().title, u"CHYBA"_s);
    QCOMPARE(f.dialogs.last().icon, platform::MsgIcon::None);
    // The cursor has to be restored on the failing path too, or the program would go on looking
    // busy.
    QVERIFY(!QGuiApplication::overrideCursor());
}

TELKAVO_TEST_MAIN(TestPrintList)
#include "tst_printlist.moc"
