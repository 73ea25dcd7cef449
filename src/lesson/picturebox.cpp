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
    ui::PictureLabel::setPicture(picture);
    // The box's own name and hint, set when it was named.
    if (m_name.isNull()) m_name = accessibleName();
    if (m_hint.isNull()) m_hint = accessibleDescription();
    // What the picture shows is part of the box's name, so that it is heard when the box gets
    // the keyboard, as a screen reader names what is focused.
    const QString shows = content::describedPicture(picture, QString());
    setAccessibleName(shows.isEmpty() ? m_name : m_name + QStringLiteral(": ") + shows);
    setAccessibleDescription(m_hint);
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
