// What the lesson shows in front of a class: the text zoom, windows that fit the screen, sharp
// pictures, boxes read from their first line.

#include "ui/linebreaks.h"
#include "ui/picturelabel.h"
#include "ui/screenfit.h"
#include "ui/textzoom.h"
#include "ui/widgets.h"

#include "heard.h"

#include <QAccessibleEvent>
#include <QAction>
#include <QBackingStore>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>

using namespace zorvik::ui;

namespace {

} // namespace

class TestDisplay : public QObject
{
    Q_OBJECT
  private slots:
    void cleanup() { TextZoom::instance().reset(); }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::newRow("normal") << 100 << 110 << 90;
        QTest::newRow("largest stays") << 300 << 300 << 250;
        QTest::newRow("smallest stays") << 50 << 67 << 50;
        QTest::newRow("between steps") << 130 << 150 << 125;
    }
    void zoomSteps()
    {
        QFETCH(int, percent);
        QFETCH(int, up);
        QFETCH(int, down);
        QCOMPARE(zoomStepUp(percent), up);
        QCOMPARE(zoomStepDown(percent), down);
    }

    void zoomReachesThreeHundredAndBack()
    {
        TextZoom &zoom = TextZoom::instance();
        QList<int> seen;
        for (int i = 0; i < 20; ++i) {
            zoom.stepUp();
            seen << zoom.percent();
        }
        QCOMPARE(seen.first(), 110);
        QCOMPARE(seen.last(), 300);
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        zoom.setPercent(1000);
        QCOMPARE(zoom.percent(), 300);
        zoom.reset();
        QCOMPARE(zoom.percent(), 100);
    }

    // A text that follows the zoom: its chosen size times the zoom; a font given from outside
    // (a new look) is the new chosen size, and a change of face alone keeps the chosen size.
    void textFollowsTheZoomOnTopOfTheChosenLook()
    {
        QPlainTextEdit box;
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSizeF(12);
        box.setFont(f);
        followZoom(&box);
        QCOMPARE(box.font().pointSizeF(), 12.0);

        TextZoom::instance().setPercent(250);
        QCOMPARE(box.font().pointSizeF(), 30.0);
        QCOMPARE(unzoomedFont(&box).pointSizeF(), 12.0);

        QFont face = box.font(); // the look changes the face only, reading the zoomed font
        face.setFamily(QStringLiteral("Arial"));
        box.setFont(face);
        QCOMPARE(box.font().pointSizeF(), 30.0);
        QCOMPARE(unzoomedFont(&box).pointSizeF(), 12.0);
        QCOMPARE(box.font().family(), QStringLiteral("Arial"));

        QFont size = box.font(); // then the size: 16 points chosen, 40 shown
        size.setPointSizeF(16);
        box.setFont(size);
        QCOMPARE(unzoomedFont(&box).pointSizeF(), 16.0);
        QCOMPARE(box.font().pointSizeF(), 40.0);

        TextZoom::instance().reset();
        QCOMPARE(box.font().pointSizeF(), 16.0);
    }

    // The keys of a window change the one zoom of every window, show it for a moment and tell
    // a screen reader; Ctrl with the wheel over a text does the same.
    void zoomKeysShowAndTell()
    {
        zorvik::testing::Heard heard;
        QWidget window;
        window.resize(400, 300);
        auto *list = new QListWidget(&window);
        list->addItem(QStringLiteral("ред"));
        followZoom(list);
        addZoomKeys(&window);
        QWidget other; // another window's text follows too
        auto *otherText = new QPlainTextEdit(&other);
        followZoom(otherText);
        const double listPoints = list->font().pointSizeF();
        const double otherPoints = otherText->font().pointSizeF();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();

        QTest::keyClick(list, Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(TextZoom::instance().percent(), 125);
        QCOMPARE(list->font().pointSizeF(), listPoints * 1.25);
        QCOMPARE(otherText->font().pointSizeF(), otherPoints * 1.25);
        auto *badge = window.findChild<QLabel *>(QStringLiteral("zoomBadge"));
        QVERIFY(badge && badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("Текст 125 %"));
        QVERIFY(window.rect().contains(badge->geometry()));
        QCOMPARE(heard.words(), (QStringList{"Текст 110 %", "Текст 125 %"}));

        QTest::keyClick(list, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(TextZoom::instance().percent(), 110);
        QTest::keyClick(list, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(TextZoom::instance().percent(), 100);
        QCOMPARE(list->font().pointSizeF(), listPoints);

        QWheelEvent wheel(QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(list->viewport(), &wheel);
        QCOMPARE(TextZoom::instance().percent(), 110);
        QCOMPARE(list->font().pointSizeF(), listPoints * 1.1);
        QCOMPARE(heard.words().last(), QStringLiteral("Текст 110 %"));
    }

    void fittedSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("fitted");
        QTest::newRow("fits") << QSize(792, 570) << QSize(1024, 740) << QSize(792, 570);
        QTest::newRow("exactly") << QSize(792, 570) << QSize(792, 570) << QSize(792, 570);
        QTest::newRow("too high: in proportion")
            << QSize(1600, 1200) << QSize(1920, 900) << QSize(1200, 900);
        QTest::newRow("too wide: in proportion")
            << QSize(1000, 500) << QSize(800, 600) << QSize(800, 400);
        QTest::newRow("both") << QSize(2000, 1000) << QSize(500, 500) << QSize(500, 250);
    }
    void fittedSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, room);
        QFETCH(QSize, fitted);
        QCOMPARE(fittedSize(size, room), fitted);
    }

    void placesWithin_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QPoint>("topLeft");
        const QRect room(0, 30, 1024, 738);
        QTest::newRow("centred over")
            << QSize(200, 100) << QRect(100, 100, 600, 400) << QPoint(300, 250);
        QTest::newRow("pushed left and up")
            << QSize(400, 300) << QRect(800, 600, 224, 168) << QPoint(624, 468);
        QTest::newRow("pushed right and down")
            << QSize(400, 300) << QRect(0, 0, 100, 50) << QPoint(0, 30);
        QTest::newRow("larger than the room: top left kept")
            << QSize(2000, 1000) << QRect(0, 0, 1024, 768) << QPoint(0, 30);
    }
    void placesWithin()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, over);
        QFETCH(QPoint, topLeft);
        const QRect room(0, 30, 1024, 738);
        const QRect placed = placedWithin(size, over, room);
        QCOMPARE(placed.size(), size);
        QCOMPARE(placed.topLeft(), topLeft);
    }

    // A picture of twice the design resolution is drawn at its design size in logical pixels,
    // with every one of its pixels on a screen scaled to 2, and smoothly scaled down in a box
    // smaller than it.
    void pictureDrawnAtTheScreensPixelRatio()
    {
        QImage source(40, 20, QImage::Format_RGB32);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x)
                source.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        QPixmap picture = QPixmap::fromImage(source);
        picture.setDevicePixelRatio(2);

        PictureLabel label;
        label.setPixmap(picture);
        label.resize(30, 30);
        QImage shot(60, 60, QImage::Format_RGB32);
        shot.setDevicePixelRatio(2);
        shot.fill(Qt::red);
        label.render(&shot);
        // The 20 x 10 logical picture covers 40 x 20 device pixels, one for one.
        QImage drawn = shot.copy(0, 0, 40, 20);
        drawn.setDevicePixelRatio(1);
        QCOMPARE(drawn, source);
        QCOMPARE(shot.pixel(40, 5), label.palette().color(QPalette::Window).rgb());

        // In a smaller box it is scaled down whole, its proportions kept, smoothly (a
        // checkerboard scaled smoothly turns grey, not black and white).
        label.resize(10, 10);
        QImage small(20, 20, QImage::Format_RGB32);
        small.setDevicePixelRatio(2);
        small.fill(Qt::red);
        label.render(&small);
        const QColor middle = QColor(small.pixel(10, 4));
        QVERIFY2(middle.red() > 60 && middle.red() < 200,
                 qPrintable(QStringLiteral("pixel %1").arg(middle.name())));
        QCOMPARE(QColor(small.pixel(10, 15)), label.palette().color(QPalette::Window));
    }

    // A window the program hides lets go of its native window and backing store once the hiding
    // has run its course (not while a modal dialog runs its own loop, until that ends). Shown
    // again, it keeps its place and state, draws what it holds, takes the keyboard and is a
    // visible window to a screen reader again.
    void hiddenWindowKeepsNoBackingStore_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("normal") << Qt::WindowNoState;
        QTest::newRow("maximized") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }
    void hiddenWindowKeepsNoBackingStore()
    {
        QFETCH(Qt::WindowState, state);
        QMainWindow window;
        auto *field = new QLineEdit(&window);
        window.setCentralWidget(field);
        setBackground(field, rgbValue(0, 128, 0));
        freeWhenHidden(&window);
        window.setGeometry(40, 50, 300, 200);
        window.setWindowState(state);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect shownAt = window.geometry();
        QVERIFY(window.backingStore());

        QDialog modal;
        modal.setModal(true);
        modal.show();
        window.hide();
        QTest::qWait(50);
        QVERIFY(window.backingStore() && window.windowHandle());
        modal.hide();
        QTRY_VERIFY(!window.backingStore());
        QVERIFY(!window.windowHandle());

        // Changed while hidden: the new window draws the new colour.
        setBackground(field, rgbValue(0, 0, 128));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(window.backingStore() && window.windowHandle());
        QCOMPARE(window.geometry(), shownAt);
        QCOMPARE(window.windowHandle()->windowStates() & ~Qt::WindowActive, state);
        const QPoint middle = field->mapTo(&window, field->rect().center());
        QTRY_COMPARE(window.screen()->grabWindow(window.winId()).toImage().pixel(middle),
                     qRgb(0, 0, 128));

        field->setFocus();
        for (char c : {'a', 'b', 'c'})
            QTest::keyClick(window.windowHandle(), c);
        QCOMPARE(field->text(), QStringLiteral("abc"));

        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&window);
        QVERIFY(iface && !iface->state().invisible);
        QCOMPARE(iface->window(), window.windowHandle());

        // Back from full screen or maximized (F11 on a projector): the window takes the size
        // and place it had before, not the whole screen its new native window was made at.
        window.showNormal();
        QTRY_COMPARE(window.geometry().size(), QSize(300, 200));
    }

    // The first line with text at the top; the text itself kept; the last line revealed under
    // its heading where there is room.
    void boxShowsItsFirstTextLine()
    {
        QPlainTextEdit box;
        box.setReadOnly(true);
        box.resize(300, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        showBoxText(&box, QStringLiteral("\r\n\r\nпърви ред\r\n\r\nвтори ред"));
        QCOMPARE(box.toPlainText(), QStringLiteral("\n\nпърви ред\n\nвтори ред"));
        QCOMPARE(box.cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("първи ред"));
        QCOMPARE(box.textCursor().block().text(), QStringLiteral("първи ред"));

        // The next text starts afresh: nothing of the hidden lines stays hidden.
        showBoxText(&box, QStringLiteral("заглавие\r\n\r\nуказание"), true);
        QCOMPARE(box.cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("заглавие"));
        QCOMPARE(box.textCursor().block().text(), QStringLiteral("заглавие"));

        // A box one line high shows the last line; when that line wraps, from its first words.
        box.resize(300, box.fontMetrics().lineSpacing() + 2 * box.frameWidth() + 8);
        showBoxText(&box, QStringLiteral("заглавие\r\n\r\nуказание"), true);
        QCOMPARE(box.cursorForPosition(QPoint(2, 2)).block().text(), QStringLiteral("указание"));
        const QString longGuidance = QStringLiteral(
            "Започнете от празна клетка, за която редът, стълбът и квадратът 2 на 2 оставят само "
            "една цифра.");
        showBoxText(&box, QStringLiteral("заглавие\r\n\r\n") + longGuidance, true);
        QVERIFY(box.document()->lastBlock().layout()->lineCount() > 2);
        const QTextCursor top = box.cursorForPosition(QPoint(2, 2));
        QCOMPARE(top.block().text(), longGuidance);
        QCOMPARE(top.positionInBlock(), 0);
        QCOMPARE(box.textCursor().block().text(), QStringLiteral("заглавие"));
    }
};

QTEST_MAIN(TestDisplay)
#include "test_display.moc"
