#include "textfield.h"

#include <QMimeData>

namespace zorvik::ui {

bool insertable(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

TextField::TextField(QWidget *parent) : QPlainTextEdit(parent) {}

bool TextField::canInsertFromMimeData(const QMimeData *source) const
{
    return insertable(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextField::insertFromMimeData(const QMimeData *source)
{
    if (insertable(source)) QPlainTextEdit::insertFromMimeData(source);
}

} // namespace zorvik::ui
