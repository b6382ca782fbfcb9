#pragma once
// The program's multi-line text box. On X11 an empty clipboard (no program owns it, as after
// a fresh login) gives no data at all, and the toolkit's own paste would then read through a
// null pointer: here a paste of nothing simply inserts nothing.

#include <QPlainTextEdit>

class PlainTextEdit : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
