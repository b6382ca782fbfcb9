#include "platform/PlainTextEdit.h"

#include <QMimeData>

bool PlainTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void PlainTextEdit::insertFromMimeData(const QMimeData *source)
{
    // A plain-text box takes the text alone, as the toolkit would.
    if (source && source->hasText() && !isReadOnly())
        insertPlainText(source->text());
}
