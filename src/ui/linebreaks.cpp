#include "linebreaks.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace zorvik::ui {

void showFieldText(QPlainTextEdit *field, const QString &text)
{
    field->setPlainText(displayText(text));
    QTextCursor caret(field->document());
    for (QTextBlock line = field->document()->begin(); line.isValid(); line = line.next()) {
        if (!line.text().trimmed().isEmpty()) {
            caret.setPosition(line.position());
            break;
        }
    }
    field->setTextCursor(caret);
}

void showBoxText(QPlainTextEdit *box, const QString &text, bool revealLast)
{
    showFieldText(box, text);
    QTextDocument *document = box->document();
    QTextBlock line = document->begin();
    for (; line.isValid() && line.text().trimmed().isEmpty(); line = line.next())
        line.setVisible(false);
    if (line.isValid() && line != document->begin()) {
        document->markContentsDirty(0, line.position());
        box->verticalScrollBar()->setValue(0);
    }
    if (!revealLast) return;
    // The view scrolls as the caret at the end would scroll it, and then back to where the last
    // paragraph begins when that paragraph is taller than the view: a guidance that wraps is
    // read from its first words, not from its last line. The caret goes back.
    const QTextCursor first = box->textCursor();
    QTextCursor end(document);
    end.movePosition(QTextCursor::End);
    box->setTextCursor(end);
    box->ensureCursorVisible();
    const int scrolled =
        std::min(box->verticalScrollBar()->value(), document->lastBlock().firstLineNumber());
    box->setTextCursor(first);
    box->verticalScrollBar()->setValue(scrolled);
}

QString fieldText(const QPlainTextEdit *field)
{
    QString s = field->document()->toRawText();
    s.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    s.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return toCrLf(s);
}

} // namespace zorvik::ui
