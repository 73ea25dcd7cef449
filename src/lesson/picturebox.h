#pragma once
// A picture box: shows one stored picture (fitted into the box when it is larger) and reports
// a click with either mouse button, or Enter/Space while it has the keyboard focus.

#include "content/picture.h"

#include <QWidget>

namespace zorvik::lesson {

class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const content::Picture &picture);
    const content::Picture &picture() const { return m_picture; }
    // When set, the picture is drawn at its own size from the top-left corner.
    void setFitToBox(bool fit) { m_fit = fit; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    content::Picture m_picture;
    bool m_fit = true;
    bool m_pressed = false;
};

} // namespace zorvik::lesson
