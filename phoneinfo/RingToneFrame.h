#pragma once
// The frame "Vlastní melodie " of the settings page: the own ring tone (a MIDI file) written
// into the phone, read back and saved, or deleted.

#include <QGroupBox>

class PhoneInfoWindow;
class QPushButton;

class RingToneFrame : public QGroupBox
{
    Q_OBJECT
public:
    RingToneFrame(PhoneInfoWindow &window, QWidget *parent);

    // "Zapsat do tel.": a file chosen, the probe, then the upload.
    void writeChosenFile();
    // "Načíst z tel.": the ring tone read and saved under a chosen name.
    void readAndSave();
    // "Smazat v tel.", after the question.
    void deleteInPhone();

private:
    PhoneInfoWindow &m_window;
    QPushButton *m_write;
    QPushButton *m_delete;
    QPushButton *m_read;
};
