#pragma once
// Opening files and addresses with their associated program, starting programs, beeping.

#include <QString>
#include <QStringList>

namespace platform {

// 0 on success, else an error code whose English text errorTextForOpen() gives.
int openWithAssociation(const QString &fileOrUrl);
// Starts a program with an argument list (no shell in between); false when it cannot start.
bool startProgram(const QString &program, const QStringList &arguments);
void beep();
// Plays a WAV file without waiting for it; false when it cannot be played.
bool playSound(const QString &path);

} // namespace platform
