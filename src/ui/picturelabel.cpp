#include "picturelabel.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zorvik::ui {

PictureLabel::~PictureLabel()
{
    stopDecoding();
}

QRect PictureLabel::drawnRect(QSize logical) const
{
    const QRect area = contentsRect();
    if (logical.width() <= area.width() && logical.height() <= area.height())
        return QRect(area.topLeft(), logical);
    return QRect(area.topLeft(), logical.scaled(area.size(), Qt::KeepAspectRatio));
}

QSize PictureLabel::pixelsFor(const PictureSource &picture) const
{
    const QSize stored = picture.pixelSize();
    if (stored.isEmpty()) return stored;
    const QSize shown = drawnRect(picture.designSize()).size();
    const qreal ratio = devicePixelRatioF();
    QSize pixels(std::max(1, qRound(shown.width() * ratio)),
                 std::max(1, qRound(shown.height() * ratio)));
    // Never larger than the file: a screen finer than it draws it scaled up. Within a pixel of
    // the file's size (its design size is rounded down), the file's own size.
    if (pixels.width() >= stored.width() - 1 || pixels.height() >= stored.height() - 1)
        return stored;
    return pixels;
}

void PictureLabel::setPicture(SharedPictureSource picture)
{
    stopDecoding();
    m_source = std::move(picture);
    if (!m_source) {
        m_pixels = QSize();
        setPixmap(QPixmap());
        return;
    }
    const QSize pixels = pixelsFor(*m_source);
    showImage(m_source->take(pixels), pixels);
}

void PictureLabel::prepare(const SharedPictureSource &picture) const
{
    if (picture) picture->prepare(pixelsFor(*picture));
}

void PictureLabel::showImage(QImage image, QSize pixels)
{
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    m_pixels = pixels;
    setPixmap(pixmap);
}

void PictureLabel::stopDecoding()
{
    if (!m_decoding) return;
    // The worker finishes on its own; its picture is no longer wanted.
    m_decoding->disconnect(this);
    m_decoding->deleteLater();
    m_decoding = nullptr;
    m_decodingSize = QSize();
}

void PictureLabel::decodeAnew(QSize pixels)
{
    stopDecoding();
    m_decoding = new QFutureWatcher<QImage>(this);
    m_decodingSize = pixels;
    connect(m_decoding, &QFutureWatcher<QImage>::finished, this, [this] {
        const QImage image = m_decoding->result();
        const QSize size = m_decodingSize;
        stopDecoding();
        showImage(image, size);
    });
    m_decoding->setFuture(decodeLater(m_source->path(), pixels));
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap pm = pixmap();
    if (pm.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Drawn at the size it was decoded at, pixel for pixel; while a new size is being decoded
    // (the label changed size) or where the screen is finer than the file, scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSize logical = pm.deviceIndependentSize().toSize();
    if (m_source) {
        logical = m_source->designSize();
        const QSize wanted = pixelsFor(*m_source);
        if (wanted != m_pixels && wanted != m_decodingSize) decodeAnew(wanted);
    }
    painter.drawPixmap(drawnRect(logical), pm);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

} // namespace zorvik::ui
