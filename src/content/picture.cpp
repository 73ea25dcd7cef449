#include "picture.h"

#include <QImageReader>

namespace zorvik::content {

PictureData::PictureData(QString resourcePath, QString description)
    : m_path(std::move(resourcePath)), m_description(std::move(description))
{
}

QString describedPicture(const Picture &picture, const QString &hint)
{
    if (!picture || picture->description().isEmpty()) return hint;
    if (hint.isEmpty()) return picture->description();
    return picture->description() + u' ' + hint;
}

QSizeF PictureData::sizeTwips() const
{
    if (m_size.isEmpty()) {
        QSize px = m_pixmap ? m_pixmap->size() : QImageReader(m_path).size();
        if (!px.isValid()) px = QSize(0, 0);
        px /= kPicturePixelRatio; // the design size
        m_size = QSizeF((px.width() + kPictureBorderPixels) * kPictureTwipsPerPixel,
                        (px.height() + kPictureBorderPixels) * kPictureTwipsPerPixel);
    }
    return m_size;
}

namespace {

QImage decoded(const QString &path)
{
    return QImageReader(path).read();
}

} // namespace

const QPixmap &PictureData::pixmap() const
{
    if (!m_pixmap) {
        QImage image = m_decoding.valid() ? m_decoding.get() : decoded(m_path);
        m_pixmap.emplace(QPixmap::fromImage(std::move(image)));
        m_pixmap->setDevicePixelRatio(kPicturePixelRatio);
    }
    return *m_pixmap;
}

void PictureData::prepare() const
{
    if (m_pixmap || m_decoding.valid()) return;
    // QImage and QImageReader may be used on any thread; the pixmap is made on this one.
    m_decoding = std::async(std::launch::async, decoded, m_path);
}

} // namespace zorvik::content
