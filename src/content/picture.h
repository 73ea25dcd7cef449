#pragma once
// One stored lesson picture: decoded from the built-in resources the first time it is shown.

#include "pictureref.h"

#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <future>
#include <optional>

namespace zorvik::content {

class PictureData
{
  public:
    explicit PictureData(QString resourcePath, QString description = QString());

    const QString &resourcePath() const { return m_path; }
    // What the picture shows, in one or two Bulgarian sentences, for a screen reader.
    const QString &description() const { return m_description; }
    // The picture's stored size in twips: its design size plus a thin border, as its store box.
    QSizeF sizeTwips() const;
    // The decoded picture (decoded on first use, then kept), at its design size in logical
    // pixels: its file holds kPicturePixelRatio device pixels for each of them, so that it is
    // drawn sharp on a screen scaled up to that ratio.
    const QPixmap &pixmap() const;
    // Starts decoding the picture on a worker thread, so that its first showing finds it
    // decoded (a picture of the lesson takes tens of milliseconds to decode). Nothing happens
    // when it is decoded or being decoded already.
    void prepare() const;
    // Whether the picture is decoded or being decoded.
    bool isPrepared() const { return m_pixmap || m_decoding.valid(); }

  private:
    QString m_path;
    QString m_description;
    mutable QSizeF m_size;
    // Nothing graphical is made before the picture is first shown (a QPixmap needs the GUI).
    mutable std::optional<QPixmap> m_pixmap;
    // The decoding prepare() started; waited for by the first pixmap().
    mutable std::future<QImage> m_decoding;
};

// The accessible description of a box showing a picture: what the picture shows, then the
// box's own hint (what a click or a key does there); the hint alone for the empty picture.
QString describedPicture(const Picture &picture, const QString &hint);

// Twips per pixel of the stored pictures at their design size (a 96 dpi screen) and the border
// around them.
constexpr float kPictureTwipsPerPixel = 15.0f;
constexpr int kPictureBorderPixels = 4;
// The picture files are drawn at twice their design resolution.
constexpr int kPicturePixelRatio = 2;

} // namespace zorvik::content
