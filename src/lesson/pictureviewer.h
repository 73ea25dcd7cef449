#pragma once
// The full-size picture viewer "Zorvik_Gra": one picture at its own size, not modal. Closing
// it only hides it; the next request shows it again with the picture then chosen.

#include "content/picture.h"

#include <QSizeF>
#include <QWidget>

class QScrollArea;

namespace zorvik::lesson {

class PictureBox;

class PictureViewer : public QWidget
{
    Q_OBJECT
  public:
    explicit PictureViewer(QWidget *parent = nullptr);

    // Shows a picture of the given size (twips) in a window whose area around the picture is
    // outerTwips; the window's frame comes on top of that, so the whole picture stays visible.
    // The viewer opens centred over `over` (the window whose picture it enlarges), within the
    // screen, without scroll bars where the picture fits the screen.
    void showPicture(const content::Picture &picture, const QSizeF &pictureTwips,
                     const QSizeF &outerTwips, const QWidget *over = nullptr);

    PictureBox *pictureBox() const { return m_box; }

  protected:
    // Closed, it keeps neither its picture nor its backing store.
    void hideEvent(QHideEvent *event) override;

  private:
    QScrollArea *m_scroll;
    QWidget *m_canvas;
    PictureBox *m_box;
};

} // namespace zorvik::lesson
