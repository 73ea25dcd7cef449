// Pictures decoded at the size they are shown: the GIF reader against Qt's own, the averaging
// scaler fed as the rows are read, decoding ahead, a label that keeps only what it shows, and the
// compiled-in files' pages given back once read.

#include "content/lessonfolder.h"
#include "content/lessonstate.h"
#include "content/picture.h"
#include "core/programpages.h"
#include "pictures/gifreader.h"
#include "ui/picturelabel.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <cstring>
#include <utility>

using namespace zorvik;

namespace {

// Made with ImageMagick: 9x7, interlaced, white made transparent (colour 9), four colours.
const QByteArray kInterlaced = QByteArray::fromHex(
    "47494638396109000700f30000d61400f50500ff00000080005cae5c0000ffa3d1a3d6ebd6f5faf5000000"
    "00000000000000000000000000000000000021f90401000009002c000000000900070040041b30c999ce90"
    "86209a840f84210d0737795e926d1e404e4848154904003b");
// A 5x4 picture at (3,2) on a 9x7 canvas, two colours, not interlaced.
const QByteArray kOffset = QByteArray::fromHex("47494638396109000700f00000000000ffff0021f904000000"
                                               "00002c03000200050004000002058c0fa71b05003b");

QImage qtRead(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "gif").read().convertToFormat(QImage::Format_ARGB32);
}

QImage argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT
  private slots:
    // Every built-in picture and two small files with an interlaced, transparent picture and a
    // picture on part of its canvas read as Qt reads them, pixel for pixel.
    void gifReadsAsQtReadsIt()
    {
        QList<QPair<QString, QByteArray>> files = {{"interlaced", kInterlaced}};
        const content::LessonState s = content::builtInLesson();
        for (const content::Picture &p : s.grafikaG) {
            if (!p || !p->path().endsWith(QLatin1String(".gif"))) continue;
            QFile file(p->path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            files.append({p->path(), file.readAll()});
        }
        // Every GIF the built-in lesson carries, and the interlaced sample.
        const qsizetype gifs = QDir(QStringLiteral(":/lessons/kavri4/pictures"))
                                   .entryList({QStringLiteral("*.gif")}, QDir::Files)
                                   .size();
        QVERIFY(gifs > 0);
        QCOMPARE(files.size(), gifs + 1);
        for (const auto &[name, data] : files) {
            const QImage ours = ui::readGifIndexed(data);
            QCOMPARE(ours.format(), QImage::Format_Indexed8);
            QVERIFY2(argb(ours) == qtRead(data), qPrintable(name));
        }

        const QImage offset = argb(ui::readGifIndexed(kOffset));
        QCOMPARE(offset.size(), QSize(9, 7));
        QCOMPARE(qAlpha(offset.pixel(0, 0)), 0); // the bare canvas
        QCOMPARE(qAlpha(offset.pixel(8, 6)), 0);
        QCOMPARE(offset.pixel(3, 2), qRgb(255, 255, 0));
        QCOMPARE(offset.pixel(4, 3), qRgb(0, 0, 0));
        QCOMPARE(offset.pixel(7, 5), qRgb(255, 255, 0));
        for (int x = 0; x < 9; ++x) // below the picture
            QCOMPARE(qAlpha(offset.pixel(x, 6)), 0);
    }

    void gifRefusesOrCutsShort_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QSize>("size");
        QTest::newRow("not a GIF")
            << QByteArray("\x89PNG\r\n\x1a\n0000000000000", 21) << qint64(1000) << QSize();
        QTest::newRow("header only") << kInterlaced.left(13) << qint64(1000) << QSize();
        QTest::newRow("canvas over the limit") << kOffset << qint64(62) << QSize();
        QTest::newRow("ends in the data, interlaced")
            << kInterlaced.left(kInterlaced.size() - 12) << qint64(1000) << QSize(9, 7);
        QTest::newRow("ends in the data, not interlaced")
            << kOffset.left(kOffset.size() - 5) << qint64(1000) << QSize(9, 7);
    }
    void gifRefusesOrCutsShort()
    {
        QFETCH(QByteArray, data);
        QFETCH(qint64, limit);
        QFETCH(QSize, size);
        const QImage image = ui::readGifIndexed(data, limit);
        QCOMPARE(image.isNull(), !size.isValid());
        if (!size.isValid()) return;
        QCOMPARE(image.size(), size);
        // What the data never drew is clear: the canvas's last row lies below where it ends.
        const QImage pixels = argb(image);
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(qAlpha(pixels.pixel(x, size.height() - 1)), 0);
    }

    // Each new pixel is the average of the pixels it covers: a one-pixel chequer halved is
    // grey (a filter that samples would keep black or white), blocks halved keep their colour,
    // and an uneven ratio keeps the average.
    void scaledByAveraging()
    {
        QImage chequer(8, 6, QImage::Format_Indexed8);
        chequer.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                chequer.setPixel(x, y, (x + y) % 2);
        const QImage grey = argb(ui::areaScaled(chequer, QSize(4, 3)));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(grey.pixel(x, y), qRgb(128, 128, 128));
        // The same through 32-bit pixels, and a ratio of 8 : 3.
        const QImage third = argb(ui::areaScaled(argb(chequer), QSize(3, 3)));
        for (int x = 0; x < 3; ++x)
            QVERIFY(qAbs(qRed(third.pixel(x, 1)) - 128) <= 12);

        QImage blocks(4, 2, QImage::Format_ARGB32);
        blocks.fill(qRgb(200, 10, 10));
        for (int y = 0; y < 2; ++y)
            for (int x = 2; x < 4; ++x)
                blocks.setPixel(x, y, qRgba(0, 0, 0, 0));
        const QImage half = argb(ui::areaScaled(blocks, QSize(2, 1)));
        QCOMPARE(half.pixel(0, 0), qRgb(200, 10, 10));
        QCOMPARE(qAlpha(half.pixel(1, 0)), 0);
    }

    // A picture scaled as its rows are read is, pixel for pixel, the whole picture read and then
    // scaled: interlaced, on part of its canvas, cut short, and built-in pictures at a box's size
    // and at the viewer's.
    void scaledAsItsRowsAreRead()
    {
        QTemporaryDir dir;
        QList<QPair<QString, QByteArray>> files = {
            {"interlaced", kInterlaced},
            {"offset", kOffset},
            {"interlaced, cut short", kInterlaced.left(kInterlaced.size() - 12)},
            {"offset, cut short", kOffset.left(kOffset.size() - 5)}};
        for (const auto &[name, data] : files) {
            const QString path = dir.filePath(name + QStringLiteral(".gif"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(data) == data.size());
            file.close();
            for (const QSize size : {QSize(4, 3), QSize(5, 7), QSize(9, 2), QSize(9, 7)}) {
                const QImage whole = ui::readGifIndexed(data);
                QVERIFY2(argb(ui::PictureSource::decode(path, size)) ==
                             argb(ui::areaScaled(whole, size)),
                         qPrintable(QStringLiteral("%1 at %2x%3")
                                        .arg(name)
                                        .arg(size.width())
                                        .arg(size.height())));
            }
        }
        const content::LessonState s = content::builtInLesson();
        for (const int n : {1, 5, 18}) {
            QFile file(s.grafikaG[n]->path());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QImage whole = ui::readGifIndexed(file.readAll());
            for (const QSize size : {QSize(94, 100), whole.size() / 2}) {
                const QImage streamed = ui::PictureSource::decode(s.grafikaG[n]->path(), size);
                QCOMPARE(streamed.size(), size);
                QVERIFY(streamed == ui::areaScaled(whole, size));
            }
        }
    }

    // Rows handed out as they are decoded are the rows of the picture decoded whole: all of
    // them, or a part only (read no further than it needs), scaled or at the file's size, from a
    // GIF or another format.
    void rowsHandedOutAsDecoded()
    {
        const content::LessonState s = content::builtInLesson();
        struct Case
        {
            QString path;
            QSize size;
        };
        const QSize own = s.grafikaG[5]->pixelSize();
        const QList<Case> cases = {{s.grafikaG[5]->path(), QSize(200, 211)},
                                   {s.grafikaG[5]->path(), own},
                                   {s.grafikaW[2]->path(), s.grafikaW[2]->pixelSize() / 3}};
        for (const Case &c : cases) {
            const QImage whole = ui::PictureSource::decode(c.path, c.size)
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(whole.size(), c.size);
            const int h = c.size.height();
            for (const auto &[first, last] :
                 {std::pair{0, h - 1}, std::pair{h / 3, h / 3 + 40}, std::pair{h - 5, h + 10}}) {
                QList<int> rows;
                QVERIFY(ui::PictureSource::decodeRows(
                    c.path, c.size, first, last, [&](int y, const QRgb *row) {
                        rows.append(y);
                        QVERIFY(std::memcmp(row, whole.constScanLine(y),
                                            std::size_t(c.size.width()) * 4) == 0);
                    }));
                QCOMPARE(rows.size(), std::min(last, h - 1) - first + 1);
                QCOMPARE(rows.first(), first);
                QCOMPARE(rows.last(), std::min(last, h - 1));
            }
        }
        QVERIFY(!ui::PictureSource::decodeRows(QStringLiteral(":/no/such.gif"), QSize(5, 5), 0, 4,
                                               [](int, const QRgb *) {}));
    }

    // The compiled-in lesson's pages are given back once read and read the same afterwards;
    // memory that is not the program's own read-only pages is never touched.
    void compiledInPagesGivenBack()
    {
#ifndef Q_OS_LINUX
        QSKIP("Pages are given back on Linux only");
#endif
        const QString path = QStringLiteral(":/lessons/kavri4/pictures/picture-05.gif");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray copy = file.readAll();
        QVERIFY(copy.size() > 4 * 4096);
        {
            const ui::FileBytes bytes(path);
            QCOMPARE(bytes.bytes(), copy);
            QVERIFY(ui::giveBackProgramPages(bytes.bytes().constData(), bytes.bytes().size()));
            QCOMPARE(bytes.bytes(), copy); // read in again from the program file
        }
        ui::giveBackCompiledFiles();
        QCOMPARE(ui::FileBytes(path).bytes(), copy);

        // The heap, a stack and too small a piece are left as they are.
        QByteArray heap(256 * 1024, 'x');
        QVERIFY(!ui::giveBackProgramPages(heap.constData(), heap.size()));
        QCOMPARE(heap.count('x'), heap.size());
        char stack[3 * 4096];
        std::fill(std::begin(stack), std::end(stack), 'y');
        QVERIFY(!ui::giveBackProgramPages(stack, sizeof stack));
        QCOMPARE(std::count(std::begin(stack), std::end(stack), 'y'), qsizetype(sizeof stack));
        QVERIFY(!ui::giveBackProgramPages(copy.constData(), 100));
        // A file on disk is read whole.
        QTemporaryDir dir;
        QFile disk(dir.filePath(QStringLiteral("a.gif")));
        QVERIFY(disk.open(QIODevice::WriteOnly) && disk.write(copy) == copy.size());
        disk.close();
        QCOMPARE(ui::FileBytes(disk.fileName()).bytes(), copy);
    }

    // A label decodes the picture at the size it draws it, in device pixels, and anew (on a
    // worker thread) when it changes size; decoded ahead, the picture is handed over once.
    void labelKeepsThePictureAtItsShownSize()
    {
        const content::LessonState s = content::builtInLesson();
        const content::Picture picture = s.grafikaG[5]; // 1307 x 1381
        QCOMPARE(picture->pixelSize(), QSize(1307, 1381));
        QCOMPARE(picture->designSize(), QSize(654, 691));

        ui::PictureLabel label;
        label.resize(200, 100);
        QCOMPARE(label.pixelsFor(*picture), QSize(654, 691).scaled(200, 100, Qt::KeepAspectRatio));
        label.prepare(picture);
        QVERIFY(picture->isPrepared());
        label.setPicture(picture);
        QVERIFY(!picture->isPrepared());
        QCOMPARE(label.pixmap().size(), QSize(94, 100));

        label.resize(1000, 1000); // the design size fits: the file's own pixels at a ratio of 2
        QCOMPARE(label.pixelsFor(*picture), QSize(654, 691));
        label.grab(); // a paint starts the decoding at the new size
        QCOMPARE(label.pixmap().size(), QSize(94, 100));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(label.pixmap().size(), QSize(654, 691));
        QCOMPARE(label.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 argb(ui::PictureSource::decode(picture->path(), QSize(654, 691))));

        label.setPicture(nullptr);
        QVERIFY(label.pixmap().isNull());
    }

    // Pictures decoded ahead and never shown are not kept for the whole lesson: the oldest
    // goes when a fifth waits.
    void fewPicturesWaitDecodedAhead()
    {
        const content::LessonState s = content::builtInLesson();
        for (int n = 1; n <= 5; ++n)
            s.grafikaG[n]->prepare(QSize(20, 20));
        QVERIFY(!s.grafikaG[1]->isPrepared());
        for (int n = 2; n <= 5; ++n)
            QVERIFY(s.grafikaG[n]->isPrepared());
        QCOMPARE(s.grafikaG[5]->take(QSize(20, 20)).size(), QSize(20, 20));
        QVERIFY(!s.grafikaG[5]->isPrepared());
        QThreadPool::globalInstance()->waitForDone();
    }
};

QTEST_MAIN(TestPicture)
#include "test_picture.moc"
