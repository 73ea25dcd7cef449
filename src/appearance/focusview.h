#pragma once
// The focus view "Zorvik_Zad": one text, large, at a size the pupils choose.

#include "content/lessonstate.h"
#include "lookcontrols.h"
#include "ui/widgets.h"

#include <QWidget>

namespace zorvik::appearance {

// The view is never deleted by its close box (which only hides it), so the remembered size and
// the task texts kept beside it last for the whole run.
class FocusView : public QWidget
{
    Q_OBJECT
  public:
    explicit FocusView(content::LessonState &state, QWidget *parent = nullptr);
    ~FocusView() override;

    // The faces of the view's text and of its size list, with the kinds of text each shows, to
    // be readied before the view first opens.
    static QList<ui::FaceSample> faceSamples();

    // What a "Фокус" command does: the text and its read-only state, then the size list
    // selects the position remembered in item 5 of List_Ur(1), then the view is shown.
    // An editable text that was changed there is handed back (textReturned) before it is
    // replaced. The first time it opens, before a size was chosen, the text is larger than the
    // opener's. A view not on screen opens over the window that opened it, nearly as large,
    // within the screen.
    void present(const QString &text, bool readOnly, const QWidget *opener = nullptr);

    // What the look reaches here: the view, and its text (colours only: it keeps its own
    // font).
    LookControls lookControls();

  signals:
    // The view closes (or takes another text) after its editable text was changed: what the
    // pupil typed there, line breaks as CR LF. The view never writes into another field itself.
    void textReturned(const QString &text);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    class Private;
    Private *d;
};

} // namespace zorvik::appearance
