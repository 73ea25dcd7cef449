#pragma once
// A label that shows its picture whole: drawn at its own size (in logical pixels: a picture of a
// higher resolution uses the screen's device pixels) from the top-left corner when it fits,
// smoothly scaled down with its proportions kept when it is larger than the label. pixmap()
// stays the picture itself.

#include <QLabel>

namespace zorvik::ui {

class PictureLabel : public QLabel
{
    Q_OBJECT
  public:
    using QLabel::QLabel;

  protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace zorvik::ui
