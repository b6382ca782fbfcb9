// RemoveDiacritics on a text box: the plain text replaces the box's own, the selection
// stays, and only an enabled box with text takes the focus.

#include "lists/TextBoxDiacritics.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestTextBoxDiacritics : public QObject
{
    Q_OBJECT

private slots:
    void lineEditKeepsSelection();
    void lineEditFocus();
    void plainTextEditKeepsSelection();
};

void TestTextBoxDiacritics::lineEditKeepsSelection()
{
    struct Case
    {
        const char *name;
        int start;
        int length; // negative: selected from right to left
    };
    // Offsets count into the 13 characters of "Žluťoučký kůň": forward covers 2 to 7 with the
    // cursor at 7, backward covers 5 to 9 with the cursor at 5.
    const Case cases[] = {{"forward", 2, 5}, {"backward", 9, -4}, {"cursor only", 6, 0}};
    for (const Case &c : cases) {
        QLineEdit box(u"Žluťoučký kůň"_s);
        box.setEnabled(false);
        if (c.length == 0)
            box.setCursorPosition(c.start);
        else
            box.setSelection(c.start, c.length);
        // Without a selection selectionStart() is -1, so "cursor only" compares -1 with -1 and
        // rests on the cursor check.
        const int selStart = box.selectionStart();
        const int cursor = box.cursorPosition();

        RemoveDiacriticsInTextBox(&box);

        QCOMPARE(box.text(), u"Zlutoucky kun"_s);
        QVERIFY2(box.selectionStart() == selStart, c.name);
        QVERIFY2(box.selectedText().size() == qAbs(c.length), c.name);
        QVERIFY2(box.cursorPosition() == cursor, c.name);
    }
}

void TestTextBoxDiacritics::lineEditFocus()
{
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto *box = new QLineEdit(u"čaj"_s, &window);
    auto *empty = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(other);
    layout->addWidget(box);
    layout->addWidget(empty);
    window.show();
    window.activateWindow();
    // A widget has the focus only inside an active window, so the focus checks below need this
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    box->setEnabled(false);
    RemoveDiacriticsInTextBox(box);
    QCOMPARE(box->text(), u"caj"_s);
    QVERIFY(other->hasFocus());

    // This box is enabled, so only its missing text can keep the focus where it is.
    RemoveDiacriticsInTextBox(empty);
    QVERIFY(other->hasFocus());

    // The text is already "caj" here, so the box takes the focus even with nothing left to
    // replace.
    box->setEnabled(true);
    RemoveDiacriticsInTextBox(box);
    QTRY_VERIFY(box->hasFocus());
}

void TestTextBoxDiacritics::plainTextEditKeepsSelection()
{
    QPlainTextEdit box(u"Dobrý den,\npřijďte zítra."_s);
    QTextCursor cursor = box.textCursor();
    // The first line and its break take 11 positions, so the anchor at 14 is on the second line
    // and the cursor at 3 on the first: a right-to-left selection across the break.
    cursor.setPosition(14);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);

    RemoveDiacriticsInTextBox(&box);

    QCOMPARE(box.toPlainText(), u"Dobry den,\nprijdte zitra."_s);
    QCOMPARE(box.textCursor().anchor(), 14);
    QCOMPARE(box.textCursor().position(), 3);
}

QTEST_MAIN(TestTextBoxDiacritics)
#include "tst_textboxdiacritics.moc"
