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

const QPixmap &PictureData::pixmap() const
{
    if (!m_pixmap) {
        m_pixmap.emplace();
        m_pixmap->load(m_path);
        m_pixmap->setDevicePixelRatio(kPicturePixelRatio);
    }
    return *m_pixmap;
}

} // namespace zorvik::content
