#include "platform/Sound.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <memory>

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
        if (!m_effect)
            m_effect = std::make_unique<QSoundEffect>();
        m_effect->stop();
        m_effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        m_effect->play();
        return true;
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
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
