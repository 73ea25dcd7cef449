#pragma once
// One stored lesson picture: decoded from its file at the size it is shown, each time it is
// shown (see ui::PictureLabel).

#include "pictureref.h"
#include "pictures/picturesource.h"

#include <QSizeF>
#include <QString>

namespace zorvik::content {

// Twips per pixel of the stored pictures at their design size (a 96 dpi screen) and the border
// around them.
constexpr float kPictureTwipsPerPixel = 15.0f;
constexpr int kPictureBorderPixels = 4;
// The picture files are drawn at twice their design resolution, so that they are drawn sharp
// on a screen scaled up to that ratio.
constexpr int kPicturePixelRatio = 2;

class PictureData : public ui::PictureSource
{
  public:
    explicit PictureData(QString resourcePath, QString description = QString());

    const QString &resourcePath() const { return path(); }
    // What the picture shows, in one or two Bulgarian sentences, for a screen reader.
    const QString &description() const { return m_description; }
    // The picture's stored size in twips: its design size plus a thin border, as its store box.
    QSizeF sizeTwips() const;

  private:
    QString m_description;
};

// The accessible description of a box showing a picture: what the picture shows, then the
// box's own hint (what a click or a key does there); the hint alone for the empty picture.
QString describedPicture(const Picture &picture, const QString &hint);

} // namespace zorvik::content
