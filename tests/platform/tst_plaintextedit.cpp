// The multi-line text box: a paste that brings no text (an X11 clipboard nobody owns, on
// which the toolkit's own paste crashed) leaves the text as it is; an ordinary paste still
// inserts, as plain text, and a read-only box takes nothing.

#include "platform/PlainTextEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Reaches the two protected entry points the toolkit's paste goes through.
class TextBox : public PlainTextEdit
{
public:
    using PlainTextEdit::canInsertFromMimeData;
    using PlainTextEdit::insertFromMimeData;
};

} // namespace

class TestPlainTextEdit : public QObject
{
    Q_OBJECT

private slots:
    void pasteOfNothingKeepsTheText();
    void ordinaryPasteInserts();
};

void TestPlainTextEdit::pasteOfNothingKeepsTheText()
{
    TextBox box;
    box.setPlainText(u"Ahoj"_s);
    QVERIFY(!box.canInsertFromMimeData(nullptr));
    box.insertFromMimeData(nullptr);
    QMimeData noText;
    noText.setData(u"application/octet-stream"_s, "\x01");
    QVERIFY(!box.canInsertFromMimeData(&noText));
    box.insertFromMimeData(&noText);
    QCOMPARE(box.toPlainText(), u"Ahoj"_s);
}

void TestPlainTextEdit::ordinaryPasteInserts()
{
    TextBox box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QGuiApplication::clipboard()->setText(u"řádek"_s);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.toPlainText(), u"řádek"_s);
    QMimeData rich;
    rich.setHtml(u"<b>tučně</b>"_s);
    rich.setText(u" 2"_s);
    QVERIFY(box.canInsertFromMimeData(&rich));
    box.insertFromMimeData(&rich);
    QCOMPARE(box.toPlainText(), u"řádek 2"_s);
    box.setReadOnly(true);
    box.insertFromMimeData(&rich);
    QCOMPARE(box.toPlainText(), u"řádek 2"_s);
}

QTEST_MAIN(TestPlainTextEdit)
#include "tst_plaintextedit.moc"
