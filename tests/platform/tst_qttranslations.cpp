// Qt's own dialogs speak Czech once the program has loaded Qt's translations.

#include "platform/QtTranslations.h"
#include "support/TestMain.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestQtTranslations : public QObject
{
    Q_OBJECT
private slots:
    void standardButtonsAndFileDialogInCzech()
    {
        QVERIFY2(InstallQtCzechTranslations(*QCoreApplication::instance()),
                 "qtbase_cs not found (package qt6-translations-l10n)");
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(u'&'), u"Zrušit"_s);
        QCOMPARE(box.button(QDialogButtonBox::Save)->text().remove(u'&'), u"Uložit"_s);
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != u"Look in:"_s);
    }
};

TELKAVO_TEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
