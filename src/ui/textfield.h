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

#include <QPlainTextEdit>

class QMimeData;

namespace zorvik::ui {

// True when pasted or dropped data carries something a field could insert.
bool insertable(const QMimeData *source);

class TextField : public QPlainTextEdit
{
    Q_OBJECT
  public:
    explicit TextField(QWidget *parent = nullptr);

  protected:
    bool event(QEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace zorvik::ui
