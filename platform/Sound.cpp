#include "platform/Sound.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

class QtSoundPlayer : public SoundPlayer
{
public:
    bool play(const QString &wavPath) override
    {
        const QFileInfo info(wavPath);
        if (wavPath.trimmed().isEmpty() || !info.isFile() || !info.isReadable())
            return false;
        // A broken file is found here rather than by the audio back end, which would only
        // complain on the console later.
        QFile file(info.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray head = file.read(12);
        if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
            return false;
        // One effect for the program: a new sound replaces the one still playing, and the
        // effect lives on after the read that started it.
        if (!m_effect) {
            // The effect belongs to the application object and goes with it, while the audio
            // layer is still there; a player outliving it would tear the audio layer's data.
            QCoreApplication *app = QCoreApplication::instance();
            if (!app)
                return false;
            m_effect = new QSoundEffect(app);
            QObject::connect(app, &QCoreApplication::aboutToQuit, m_effect, [this] { finishLoading(); });
        }
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_effect->play();
        return true;
    }

    // The file is loaded on a thread of the audio layer, which must not still be at it
    // while the application object goes away.
    void finishLoading() override
    {
        if (!m_effect || m_effect->status() != QSoundEffect::Loading)
            return;
        QEventLoop loop;
        QObject::connect(m_effect, &QSoundEffect::statusChanged, &loop, [this, &loop] {
            if (m_effect->status() != QSoundEffect::Loading)
                loop.quit();
        });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    QPointer<QSoundEffect> m_effect;
};

SoundPlayer *g_replacement = nullptr;

} // namespace

SoundPlayer &soundPlayer()
{
    static QtSoundPlayer qtPlayer;
    return g_replacement ? *g_replacement : qtPlayer;
}

void setSoundPlayer(SoundPlayer *replacement)
{
    g_replacement = replacement;
}

} // namespace platform
