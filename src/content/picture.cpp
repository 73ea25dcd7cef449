#include "picture.h"

#include <QImageReader>

namespace zorvik::content {

PictureData::PictureData(QString resourcePath) : m_path(std::move(resourcePath)) {}

QSizeF PictureData::sizeTwips() const
{
    if (m_size.isEmpty()) {
        QSize px = m_pixmap ? m_pixmap->size() : QImageReader(m_path).size();
        if (!px.isValid()) px = QSize(0, 0);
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
    }
    return *m_pixmap;
}

} // namespace zorvik::content
