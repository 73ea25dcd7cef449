#pragma once
// A label that shows its picture whole: drawn at its own size (in logical pixels) from the
// top-left corner when it fits, scaled down with its proportions kept when it is larger than
// the label.
//
// A stored picture (PictureSource) is decoded at the size the label draws it, in device pixels,
// so that a picture stored much larger than it is shown costs the memory of what is shown; when
// the label changes size it is decoded anew on a worker thread, drawn scaled until then.

#include "pictures/picturesource.h"

#include <QFutureWatcher>
#include <QImage>
#include <QLabel>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>

namespace zorvik::ui {

class PictureLabel : public QLabel
{
    Q_OBJECT
  public:
    using QLabel::QLabel;
    ~PictureLabel() override;

    // Shows a stored picture (null: none), decoded at the size it is drawn here.
    void setPicture(SharedPictureSource picture);
    // From now on, a picture given to setPicture is decoded on a worker thread and shown when it
    // is ready; the label shows none until then, and the window does not wait for it (a picture
    // shown large takes tens of milliseconds to decode).
    void setDecodingOnWorker(bool onWorker) { m_onWorker = onWorker; }
    // From now on the label keeps no decoded picture: each time it is drawn, the rows it draws
    // are decoded from the file and drawn as they come (a picture shown large, in a window of its
    // own whose pixels hold it already; decoding it whole takes about 10 ms).
    void setDrawnFromFile(bool fromFile) { m_fromFile = fromFile; }
    // Whether a picture is being decoded for this label on a worker thread.
    bool isDecoding() const { return m_decoding != nullptr; }
    const SharedPictureSource &shownPicture() const { return m_source; }
    // Decodes `picture` ahead, on a worker thread, at the size this label would draw it.
    void prepare(const SharedPictureSource &picture) const;
    // The size in device pixels at which this label draws `picture` (at most its file's size).
    QSize pixelsFor(const PictureSource &picture) const;

    // Shows, from now on, the caption that tells that a click or Enter shows the picture full
    // size (a thumbnail's; none by default).
    void showCaption();

  signals:
    // A picture decoded on a worker thread is shown.
    void pictureDecoded();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void placeCaption();
    QRect drawnRect(QSize logical) const;
    void decodeAnew(QSize pixels);
    void showImage(QImage image, QSize pixels);
    void stopDecoding();
    void drawFromFile(QPainter &painter, const QRect &dirty) const;
    void drawFocus(QPainter &painter) const;

    QLabel *m_caption = nullptr;
    SharedPictureSource m_source;
    QSize m_pixels; // the size the shown picture was decoded at
    QFutureWatcher<QImage> *m_decoding = nullptr;
    QSize m_decodingSize;
    bool m_onWorker = false;
    bool m_fromFile = false;
};

} // namespace zorvik::ui
