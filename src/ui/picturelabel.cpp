#include "picturelabel.h"

#include "colour.h"
#include "core/programpages.h"
#include "widgets.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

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

void PictureLabel::showCaption()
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
    setTextColour(m_caption, rgbValue(255, 255, 255));
    m_caption->installEventFilter(this);
    placeCaption();
}

void PictureLabel::placeCaption()
{
    if (!m_caption) return;
    m_caption->setVisible(m_source != nullptr);
    if (!m_source) {
        setContentsMargins(0, 0, 0, 0);
        return;
    }
    const int height = std::min(m_caption->heightForWidth(width()), this->height() / 2);
    m_caption->setGeometry(0, this->height() - height, width(), height);
    // The picture is drawn, scaled to fit, in the room above the caption.
    setContentsMargins(0, 0, 0, height);
}

void PictureLabel::resizeEvent(QResizeEvent *event)
{
    placeCaption();
    QLabel::resizeEvent(event);
}

bool PictureLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption && m_caption && event->type() == QEvent::FontChange) placeCaption();
    return QLabel::eventFilter(watched, event);
}

void PictureLabel::setPicture(SharedPictureSource picture)
{
    stopDecoding();
    m_source = std::move(picture);
    placeCaption(); // the room the picture is drawn in
    if (!m_source) {
        m_pixels = QSize();
        setPixmap(QPixmap());
        return;
    }
    if (m_fromFile) {
        m_pixels = QSize();
        setPixmap(QPixmap());
        update();
        return;
    }
    const QSize pixels = pixelsFor(*m_source);
    if (m_onWorker) {
        m_pixels = QSize();
        setPixmap(QPixmap());
        decodeAnew(pixels);
        return;
    }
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
    // The picture shown before and what decoding this one used are free now.
    giveBackFreeHeap();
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
        // Taken out of the future, not copied: the pixmap then takes the picture's own pixels.
        QFuture<QImage> future = m_decoding->future();
        QImage image = future.resultCount() > 0 ? future.takeResult() : QImage();
        const QSize size = m_decodingSize;
        stopDecoding();
        showImage(std::move(image), size);
        emit pictureDecoded();
    });
    m_decoding->setFuture(decodeLater(m_source->path(), pixels));
}

void PictureLabel::focusInEvent(QFocusEvent *event)
{
    // Only the focus frame changes: a picture drawn from its file is not decoded again for it.
    if (m_fromFile)
        update(QRegion(rect()) - QRegion(rect().adjusted(3, 3, -3, -3)));
    else
        QLabel::focusInEvent(event);
}

void PictureLabel::focusOutEvent(QFocusEvent *event)
{
    if (m_fromFile)
        update(QRegion(rect()) - QRegion(rect().adjusted(3, 3, -3, -3)));
    else
        QLabel::focusOutEvent(event);
}

void PictureLabel::drawFocus(QPainter &painter) const
{
    if (!hasFocus()) return;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void PictureLabel::drawFromFile(QPainter &painter, const QRect &dirty) const
{
    const QRect target = drawnRect(m_source->designSize());
    const QSize pixels = pixelsFor(*m_source);
    const QRect shown = dirty & target;
    if (shown.isEmpty() || pixels.isEmpty()) return;
    // The rows of the picture under the part to draw, a band of rows at a time.
    const double rowsPerPixel = double(pixels.height()) / target.height();
    const int first = std::clamp(int(std::floor((shown.top() - target.top()) * rowsPerPixel)), 0,
                                 pixels.height() - 1);
    const int last =
        std::clamp(int(std::ceil((shown.bottom() + 1 - target.top()) * rowsPerPixel)) - 1, first,
                   pixels.height() - 1);
    // Each band drawn at its place in the picture's rect: one pixel for one where the picture
    // was decoded at the size it is shown (the usual case), scaled where the file is smaller.
    constexpr int kBand = 8;
    QImage band(pixels.width(), kBand, QImage::Format_ARGB32_Premultiplied);
    int bandTop = first, filled = 0;
    const auto drawBand = [&] {
        if (filled > 0)
            painter.drawImage(QRectF(target.left(), target.top() + bandTop / rowsPerPixel,
                                     target.width(), filled / rowsPerPixel),
                              band, QRectF(0, 0, pixels.width(), filled));
        bandTop += filled;
        filled = 0;
    };
    PictureSource::decodeRows(m_source->path(), pixels, first, last, [&](int, const QRgb *row) {
        std::memcpy(band.scanLine(filled), row, std::size_t(pixels.width()) * sizeof(QRgb));
        if (++filled == kBand) drawBand();
    });
    drawBand();
}

void PictureLabel::paintEvent(QPaintEvent *event)
{
    if (m_fromFile && m_source) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        drawFromFile(painter, event->rect());
        drawFocus(painter);
        return;
    }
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
    drawFocus(painter);
}

} // namespace zorvik::ui
