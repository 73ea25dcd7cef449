#pragma once
// A picture box: shows one stored picture whole (scaled down when larger than the box) and
// reports a click with either mouse button, or Enter/Space while it has the keyboard focus. A
// thumbnail says so in a short caption under its picture (PictureLabel::showCaption).

#include "content/picture.h"
#include "ui/picturelabel.h"

namespace zorvik::lesson {

class PictureBox : public ui::PictureLabel
{
    Q_OBJECT
  public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Shows a stored picture (null: the empty picture), decoded at the size it is drawn here.
    void setPicture(const content::Picture &picture);
    const content::Picture &picture() const { return m_picture; }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    content::Picture m_picture;
    bool m_pressed = false;
    QString m_name;
    QString m_hint;
};

} // namespace zorvik::lesson
