// The new-SMS sound: a missing or broken WAV is passed over without a word.

#include "platform/Sound.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

class TestNewSMSSound : public QObject
{
    Q_OBJECT
private slots:
    void missingAndBrokenFilesArePassedOver();
    void aWavFileStarts();
};

void TestNewSMSSound::missingAndBrokenFilesArePassedOver()
{
    QTemporaryDir dir;
    QVERIFY(!platform::PlayWavFile(QString()));
    QVERIFY(!platform::PlayWavFile(dir.filePath(u"none.wav"_s)));
    QVERIFY(!platform::PlayWavFile(dir.path()));
    const QString broken = dir.filePath(u"broken.wav"_s);
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is no sound");
    file.close();
    QVERIFY(!platform::PlayWavFile(broken));
}

void TestNewSMSSound::aWavFileStarts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"nova.wav"_s);
    // 8 kHz, 8 bits, mono, 800 samples of silence.
    QByteArray wav = "RIFF";
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    const auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
    const QByteArray samples(800, char(0x80));
    wav += le32(36 + quint32(samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(8000) +
           le32(8000) + le16(1) + le16(8) + "data" + le32(quint32(samples.size())) + samples;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(wav);
    file.close();
    QVERIFY(platform::PlayWavFile(path));
    // The test ends as the program does: not while the audio layer still loads the file.
    platform::FinishSoundLoading();
}

TELKAVO_TEST_MAIN(TestNewSMSSound)
#include "tst_newsmssound.moc"
