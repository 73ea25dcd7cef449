#include "textfield.h"

#include "announcer.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace zorvik::ui {
namespace {

constexpr int kNoticeMilliseconds = 6000;

// The characters that end a paragraph when a field takes text.
bool endsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == u'\xfdd0' ||
           c == u'\xfdd1';
}

// A count as Bulgarian writes it: "9999", "10 000", "2 000 000" (a no-break space between the
// groups of five digits or more).
QString count(qsizetype n)
{
    QString digits = QString::number(n);
    if (digits.size() <= 4) return digits;
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar::Nbsp);
    return digits;
}

} // namespace

bool insertable(const QMimeData *source)
{
    return source && !source->formats().isEmpty();
}

qsizetype fittingLength(qsizetype before, QStringView text, qsizetype after, qsizetype limit)
{
    qsizetype fits = 0;
    qsizetype length = before; // the paragraph being built
    bool lengthened = false;   // whether the text added to it
    qsizetype i = 0;
    for (;;) {
        // Cut here, the paragraph being built ends with the characters after the selection.
        if (!lengthened || length + after <= limit) fits = i;
        if (i == text.size()) break;
        if (endsParagraph(text[i])) {
            i += (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ? 2 : 1;
            length = 0;
            lengthened = false;
            continue;
        }
        const qsizetype unit =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2
                                                                                               : 1;
        if (length + unit > limit) break; // this paragraph is full: nothing further fits
        length += unit;
        lengthened = true;
        i += unit;
    }
    return fits;
}

QString paragraphFullText()
{
    return QStringLiteral("Абзацът е достигнал най-голямата дължина от %1 знака. "
                          "Продължете в нов абзац с Enter.")
        .arg(count(kParagraphLimit));
}

QString pasteCutText(qsizetype kept, qsizetype offered)
{
    return QStringLiteral("Поставени са %1 от %2 знака: един абзац може да има най-много "
                          "%3 знака.")
        .arg(count(kept), count(offered), count(kParagraphLimit));
}

QString joinRefusedText()
{
    return QStringLiteral("Абзаците не са слети: заедно биха имали повече от %1 знака.")
        .arg(count(kParagraphLimit));
}

TextField::TextField(QWidget *parent) : QPlainTextEdit(parent)
{
    // The text keeps its small distance from the frame as a margin around the view, not in the
    // document: a document's margin shows over its first line only, so a field scrolled down
    // would show a sliver of a line more at its bottom than one at its top, and no height could
    // show whole lines in both.
    const int margin = qRound(document()->documentMargin());
    document()->setDocumentMargin(0);
    document()->setModified(false); // a new field holds nothing typed
    setViewportMargins(margin, margin, margin, 0);
}

QString TextField::limitNotice() const
{
    return m_notice ? m_notice->text() : QString();
}

bool TextField::event(QEvent *event)
{
    // Turning read-only leaves only the mouse able to select; the keyboard's caret is given back.
    if (event->type() == QEvent::ReadOnlyChange && isReadOnly())
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
    return QPlainTextEdit::event(event);
}

qsizetype TextField::charactersBefore() const
{
    const QTextCursor c = textCursor();
    return c.selectionStart() - document()->findBlock(c.selectionStart()).position();
}

qsizetype TextField::charactersAfter() const
{
    const QTextCursor c = textCursor();
    const QTextBlock last = document()->findBlock(c.selectionEnd());
    return last.position() + last.length() - 1 - c.selectionEnd();
}

bool TextField::joinTooLong(bool forward) const
{
    const QTextCursor c = textCursor();
    if (c.hasSelection()) {
        if (document()->findBlock(c.selectionStart()) == document()->findBlock(c.selectionEnd()))
            return false;
        return charactersBefore() + charactersAfter() > kParagraphLimit;
    }
    const QTextBlock here = c.block();
    const QTextBlock other = forward ? here.next() : here.previous();
    if (!other.isValid()) return false;
    return here.length() - 1 + other.length() - 1 > kParagraphLimit;
}

bool TextField::removesAcrossParagraphs(const QKeyEvent *event, bool *forward) const
{
    const QTextCursor c = textCursor();
    const bool selection = c.hasSelection();
    if (event->matches(QKeySequence::Cut)) {
        *forward = true;
        return selection;
    }
    // A deleting key removes the selection; without one it crosses a paragraph's edge only
    // from the edge.
    if (event->key() == Qt::Key_Backspace || event->matches(QKeySequence::DeleteStartOfWord)) {
        *forward = false;
        return selection || c.atBlockStart();
    }
    if (event->matches(QKeySequence::Delete) || event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteEndOfLine) ||
        event->matches(QKeySequence::DeleteCompleteLine)) {
        *forward = true;
        return selection || c.atBlockEnd();
    }
    return false;
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        bool forward = true;
        if (removesAcrossParagraphs(event, &forward) && joinTooLong(forward)) {
            event->accept();
            tell(joinRefusedText());
            return;
        }
        // Text a key types: it replaces the selection, so the selection's two ends may join.
        const QString typed = event->text();
        if (!typed.isEmpty() && (typed.at(0).isPrint() || typed.at(0) == u'\t')) {
            if (fittingLength(charactersBefore(), typed, charactersAfter()) < typed.size()) {
                event->accept();
                tell(textCursor().hasSelection() && joinTooLong(true) ? joinRefusedText()
                                                                      : paragraphFullText());
                return;
            }
        }
    }
    // The next key the field takes clears the line away from the text.
    hideNotice();
    QPlainTextEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    // A composed text (a dead key, an input method) is typed as a key types it.
    const QString typed = event->commitString();
    if (!isReadOnly() && !typed.isEmpty() &&
        fittingLength(charactersBefore(), typed, charactersAfter()) < typed.size()) {
        event->accept();
        tell(paragraphFullText());
        return;
    }
    if (!typed.isEmpty()) hideNotice();
    QPlainTextEdit::inputMethodEvent(event);
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    if (!menu) return;
    // "Cut" and "Delete" of a selection across paragraphs join its two ends.
    if (!isReadOnly() && joinTooLong(true)) {
        for (QAction *action : menu->actions()) {
            if (action->objectName() == QLatin1String("edit-cut") ||
                action->objectName() == QLatin1String("edit-delete")) {
                action->setEnabled(false);
                action->setToolTip(joinRefusedText());
            }
        }
    }
    menu->exec(event->globalPos());
}

bool TextField::canInsertFromMimeData(const QMimeData *source) const
{
    return insertable(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void TextField::insertFromMimeData(const QMimeData *source)
{
    if (!insertable(source)) return;
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const QString text = source->text();
    const qsizetype kept = fittingLength(charactersBefore(), text, charactersAfter());
    if (kept == text.size()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // What fits goes in as the whole would have; the pupil is told how much that was.
    if (kept > 0) {
        QMimeData fitting;
        fitting.setText(text.left(kept));
        QPlainTextEdit::insertFromMimeData(&fitting);
    }
    tell(pasteCutText(kept, text.size()));
}

void TextField::hideNotice()
{
    if (!m_notice) return;
    m_notice->hide();
    m_noticeTimer->stop();
}

void TextField::tell(const QString &words)
{
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("paragraphLimitNotice"));
        m_notice->setWordWrap(true);
        m_notice->setMargin(4);
        m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_notice->setFocusPolicy(Qt::NoFocus);
        m_notice->setAutoFillBackground(true);
        QPalette look = m_notice->palette();
        look.setColor(QPalette::Window, QColor(255, 255, 225));
        look.setColor(QPalette::WindowText, Qt::black);
        m_notice->setPalette(look);
        m_noticeTimer = new QTimer(m_notice);
        m_noticeTimer->setSingleShot(true);
        m_noticeTimer->setInterval(kNoticeMilliseconds);
        connect(m_noticeTimer, &QTimer::timeout, m_notice, &QWidget::hide);
        m_announcer = new Announcer(window(), QStringLiteral("paragraphLimitNews"));
    }
    // A key held at the limit tells once while the line shows the same words.
    const bool toldAlready = m_noticeTimer->isActive() && m_notice->text() == words;
    m_notice->setText(words);
    // Over the bottom of the field, across its width.
    const QRect area = viewport()->geometry();
    m_notice->setFixedWidth(area.width());
    m_notice->adjustSize();
    m_notice->move(area.left(), std::max(area.top(), area.bottom() + 1 - m_notice->height()));
    m_notice->raise();
    m_notice->show();
    m_noticeTimer->start();
    if (!toldAlready) m_announcer->say(words);
}

} // namespace zorvik::ui
