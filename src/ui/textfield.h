#pragma once
// The one multi-line text field every window of the lesson uses.
//
// Qt 6.4 crashes when a paste (Ctrl+V, Shift+Insert, a middle click) or a drop brings data
// that has no formats at all, which is what the clipboard and the selection give while no
// program owns them (the usual state right after a login). Such data holds nothing to insert,
// so the field ignores it; data with any format is inserted as a plain text field inserts it.
//
// A read-only field keeps a keyboard caret: the arrow keys move it line by line, so that a
// screen reader reads each line, as in any text a pupil reads.
//
// One paragraph takes at most kParagraphLimit characters. A text field lays a paragraph out
// again whole on every key and on every blink of the caret, so a paragraph of millions of
// characters kept the window busy for seconds a key; a field's paragraphs of this size keep
// every key within a few milliseconds, however many of them the text has. Typing past the
// limit, or joining two paragraphs past it, is refused; a paste keeps what fits. Each time the
// pupil is told, on a line over the field and to a screen reader; nothing typed is lost.

#include <QPlainTextEdit>
#include <QStringView>

class QLabel;
class QMimeData;
class QTimer;

namespace zorvik::ui {

class Announcer;

// The most characters one paragraph of a field takes from the pupil.
constexpr int kParagraphLimit = 10000;

// True when pasted or dropped data carries something a field could insert.
bool insertable(const QMimeData *source);

// How many characters of `text`, from its start, fit in place of a selection with `before`
// characters of its paragraph before it and `after` characters of its (last) paragraph after
// it: the longest start after which no paragraph the text lengthens has more than `limit`
// characters. Line breaks ("\n", "\r", "\r\n", U+2029) end paragraphs; a character outside
// the basic plane (two UTF-16 units) is kept or cut whole.
qsizetype fittingLength(qsizetype before, QStringView text, qsizetype after,
                        qsizetype limit = kParagraphLimit);

// What the pupil is told: typing stopped at the limit, a paste that kept `kept` of `offered`
// characters, two paragraphs that were not joined.
QString paragraphFullText();
QString pasteCutText(qsizetype kept, qsizetype offered);
QString joinRefusedText();

class TextField : public QPlainTextEdit
{
    Q_OBJECT
  public:
    explicit TextField(QWidget *parent = nullptr);

    // The words last shown over the field about the paragraph limit (empty: none yet).
    QString limitNotice() const;

  protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

  private:
    // The characters of the selection's first paragraph before it and of its last after it.
    qsizetype charactersBefore() const;
    qsizetype charactersAfter() const;
    // Whether removing the selection, or the character a key deletes, would join two
    // paragraphs into one longer than the limit.
    bool joinTooLong(bool forward) const;
    bool removesAcrossParagraphs(const QKeyEvent *event, bool *forward) const;
    // Shows the words on a line over the bottom of the field for a few seconds (or until the
    // next key the field takes) and tells a screen reader.
    void tell(const QString &words);
    void hideNotice();

    QLabel *m_notice = nullptr;
    QTimer *m_noticeTimer = nullptr;
    Announcer *m_announcer = nullptr;
};

} // namespace zorvik::ui
