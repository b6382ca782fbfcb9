#pragma once
// Opening files and addresses with their associated program, starting programs, beeping.

#include <QString>
#include <QStringList>

namespace platform {

// Result codes of openWithAssociation(), numbered as the Windows shell numbers its
// failures (the texts of the open-failure box go by these numbers).
constexpr int kOpenSucceeded = 0;
constexpr int kOpenUnknownError = 1;
constexpr int kOpenFileNotFound = 2;
constexpr int kOpenPathNotFound = 3;
constexpr int kOpenAccessDenied = 5;
constexpr int kOpenNoAssociation = 31;

// 0 on success, else an error code whose English text errorTextForOpen() gives.
// An address with the scheme http, https, mailto or file is opened as it stands; any
// other text is a local path (relative to the current folder).
int openWithAssociation(const QString &fileOrUrl);
// Starts a program with an argument list (no shell in between); false when it cannot start.
bool startProgram(const QString &program, const QStringList &arguments);
void beep();
// Plays a WAV file without waiting for it; false when it cannot be played.
bool playSound(const QString &path);

} // namespace platform
