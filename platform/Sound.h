#pragma once
// Playing a short WAV file without waiting for it (the new-SMS sound). A file that is
// missing or cannot be played is passed over: the caller gets false and shows nothing.

#include <QString>

namespace platform {

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts playing; false when the file is missing, unreadable or not a WAV file.
    virtual bool play(const QString &wavPath) = 0;
    // Returns once a file that play() started is loaded (or could not be), at most a few
    // seconds later; the program does this before it ends.
    virtual void finishLoading() {}
};

// The player in use: QSoundEffect unless a test installed its own.
SoundPlayer &soundPlayer();
// Installs a replacement (not owned); nullptr goes back to QSoundEffect.
void setSoundPlayer(SoundPlayer *replacement);

inline bool PlayWavFile(const QString &wavPath)
{
    return soundPlayer().play(wavPath);
}

inline void FinishSoundLoading()
{
    soundPlayer().finishLoading();
}

} // namespace platform
