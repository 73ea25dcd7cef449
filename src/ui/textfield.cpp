#include "textfield.h"

#include <QEvent>
#include <QMimeData>

namespace zorvik::ui {

bool insertable(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

TextField::TextField(QWidget *parent) : QPlainTextEdit(parent) {}

bool TextField::event(QEvent *event)
{
    // Turning read-only leaves only the mouse able to select; the keyboard's caret is given back.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    return QPlainTextEdit::event(event);
}

bool TextField::canInsertFromMimeData(const QMimeData *source) const
{
    return insertable(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextField::insertFromMimeData(const QMimeData *source)
{
    if (insertable(source)) QPlainTextEdit::insertFromMimeData(source);
}

} // namespace zorvik::ui
