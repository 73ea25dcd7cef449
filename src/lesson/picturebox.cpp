#include "picturebox.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zorvik::lesson {

PictureBox::PictureBox(QWidget *parent) : ui::PictureLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const content::Picture &picture)
{
    m_picture = picture;
    setPixmap(picture ? picture->pixmap() : QPixmap());
    if (m_hint.isNull()) m_hint = accessibleDescription(); // the box's own hint, set when named
    setAccessibleDescription(content::describedPicture(picture, m_hint));
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressed && rect().contains(event->position().toPoint())) emit clicked();
    m_pressed = false;
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        emit clicked();
        return;
    }
    ui::PictureLabel::keyPressEvent(event);
}

} // namespace zorvik::lesson
