/*
 * Builds a lesson picture on ui::PictureSource at kPicturePixelRatio with its screen-reader
 * description, and gives its stored size and its accessible text.
 */
#include "picture.h"

namespace zorvik::content {

PictureData::PictureData(QString resourcePath, QString description)
    : ui::PictureSource(std::move(resourcePath), kPicturePixelRatio),
      m_description(std::move(description))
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
    const QSize px = designSize();
    // A design size of 100 × 50 px gives (104 × 15, 54 × 15), that is 1560 × 810 twips.
    return QSizeF((px.width() + kPictureBorderPixels) * kPictureTwipsPerPixel,
                  (px.height() + kPictureBorderPixels) * kPictureTwipsPerPixel);
}

} // namespace zorvik::content
