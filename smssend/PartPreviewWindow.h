#pragma once
// "Náhled SMS": the parts of the composed message as they will be sent, each under a
// header with its number and length. Modal over the compose window.

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// The preview text: per part a form feed, the dashes, "#" and its number, its length in
// "[n zn.]", the dashes, a form feed, then CR LF CR LF, the part, CR LF CR LF. The line
// feeds of the message are line breaks (CR LF) with lineFeedBreaks, else each is shown
// as the sign "␊" in its line.
QString PartPreviewText(const QString &outgoing, bool numbering, bool pduMode, bool lineFeedBreaks);

class PartPreviewWindow : public QDialog
{
    Q_OBJECT
public:
    // showSend false hides "Odeslat" (the preview command); the send command shows it.
    PartPreviewWindow(const QString &outgoing, bool numbering, bool pduMode, bool showSend, QWidget *parent);
    // "Odeslat" was chosen.
    bool confirmed() const { return m_confirmed; }
    QString shownText() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void lineBreaksClicked();
    void wrapClicked();
    void chooseFont();
    void storePlacement();
    void applyFont(const QFont &font);

    void showPreview();

    QString m_outgoing;
    bool m_numbering = false;
    bool m_pduMode = true;
    QString m_preview;
    QPlainTextEdit *m_plain = nullptr;   // Text1: breaks only at line breaks
    QPlainTextEdit *m_wrapped = nullptr; // Text2: wraps at its width
    QCheckBox *m_lineBreaks = nullptr;
    QCheckBox *m_wrap = nullptr;
    QPushButton *m_send = nullptr;
    bool m_confirmed = false;
    bool m_placementStored = false;
};
