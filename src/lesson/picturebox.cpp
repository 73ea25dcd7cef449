#include "picturebox.h"

#include "ui/colour.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace zorvik::lesson {

PictureBox::PictureBox(QWidget *parent) : ui::PictureLabel(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::showCaption()
{
    if (m_caption) return;
    m_caption = new QLabel(QStringLiteral("Щракване или Enter: в пълен размер"), this);
    m_caption->setObjectName(QStringLiteral("Picture_caption"));
    m_caption->setWordWrap(true);
    m_caption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // A click on the caption is a click on the picture; a screen reader hears the same words
    // in the box's description.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setAccessibleName(QString());
    ui::setTextColour(m_caption, ui::rgbValue(255, 255, 255));
    m_caption->installEventFilter(this);
    m_caption->show();
    placeCaption();
}

void PictureBox::placeCaption()
{
    if (!m_caption) return;
    const int height = std::min(m_caption->heightForWidth(width()), this->height() / 2);
    m_caption->setGeometry(0, this->height() - height, width(), height);
    // The picture is drawn, scaled to fit, in the room above the caption.
    setContentsMargins(0, 0, 0, height);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    placeCaption();
    ui::PictureLabel::resizeEvent(event);
}

bool PictureBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption && m_caption && event->type() == QEvent::FontChange) placeCaption();
    return ui::PictureLabel::eventFilter(watched, event);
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
