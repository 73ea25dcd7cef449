// The program's style reads nothing at start or for a question that needs the image plug-ins,
// looks as the desktop's style does, and shows where the keyboard is in the menu bar. A test of
// its own: whichever image is read first in a process loads the plug-ins for good, so no other
// test may run before it.

#include "ui/style.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>
#include <utility>

using namespace zorvik::ui;

namespace {

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/imageformats/");
}

// The name of the style the program's style draws with.
QString baseStyleName()
{
    const auto *proxy = qobject_cast<const QProxyStyle *>(QApplication::style());
    return proxy ? proxy->baseStyle()->name() : QString();
}

} // namespace

class TestStyle : public QObject
{
    Q_OBJECT
  private slots:
    void menuBarWithoutImagePlugins()
    {
        QVERIFY(!imagePluginLoaded());
        const QString desktop = QApplication::style()->name();
        installStyle();
        QCOMPARE(baseStyleName(), desktop);

        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("Файл"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!imagePluginLoaded());

        // A question's „Да“ and „Не“ are drawn without the plug-ins too.
        const QIcon yes = window.style()->standardIcon(QStyle::SP_DialogYesButton);
        const QIcon no = window.style()->standardIcon(QStyle::SP_DialogNoButton);
        QVERIFY(!imagePluginLoaded());

        // The arrow is the desktop style's own, image for image.
        const QIcon arrow =
            window.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        std::unique_ptr<QStyle> plain(QStyleFactory::create(desktop));
        const QIcon expected = plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        QVERIFY(!expected.availableSizes().isEmpty());
        QCOMPARE(arrow.availableSizes(), expected.availableSizes());
        for (const QSize &size : expected.availableSizes())
            QCOMPARE(arrow.pixmap(size).toImage(), expected.pixmap(size).toImage());
        // So are the two buttons, where the desktop has no icon theme of its own.
        if (!QIcon::hasThemeIcon(QStringLiteral("dialog-ok"))) {
            for (const auto &[ours, which] : {std::pair{yes, QStyle::SP_DialogYesButton},
                                              std::pair{no, QStyle::SP_DialogNoButton}}) {
                const QIcon theirs = plain->standardIcon(which);
                QVERIFY(!theirs.availableSizes().isEmpty());
                // A button draws the picture it gets centred on a square of its icon size.
                for (const int side : {16, 32, 128}) {
                    const QImage picture = theirs.pixmap(side).toImage();
                    QImage drawn(side, side, QImage::Format_ARGB32_Premultiplied);
                    drawn.fill(Qt::transparent);
                    QPainter(&drawn).drawImage((side - picture.width()) / 2,
                                               (side - picture.height()) / 2, picture);
                    const QImage mine = ours.pixmap(side).toImage().convertToFormat(drawn.format());
                    QCOMPARE(mine.size(), drawn.size());
                    QVERIFY(mine == drawn);
                }
            }
        }
        const QStyle *installed = QApplication::style();
        installStyle(); // a second call keeps the style
        QCOMPARE(QApplication::style(), installed);
    }

    // F10 or Alt puts the menu bar in its keyboard mode: its current item shows it.
    void keyboardModeShowsTheCurrentItem()
    {
        installStyle();
        QMainWindow window;
        QMenuBar *bar = window.menuBar();
        QMenu *first = bar->addMenu(QStringLiteral("Изход"));
        bar->addMenu(QStringLiteral("Фокус"));
        window.setCentralWidget(new QWidget);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QRect item = bar->actionGeometry(first->menuAction());
        const QRgb highlight = bar->palette().color(QPalette::Highlight).rgb();
        const auto highlighted = [&] {
            const QImage image = bar->grab(item).toImage().convertToFormat(QImage::Format_RGB32);
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == highlight;
            return count > image.width() * image.height() / 3;
        };
        QVERIFY(!highlighted());

        enterMenuBar(&window);
        QCOMPARE(bar->activeAction(), first->menuAction());
        QVERIFY(highlighted());

        QTest::keyClick(bar, Qt::Key_Escape);
        QVERIFY(!bar->activeAction());
        QVERIFY(!highlighted());
    }
};

QTEST_MAIN(TestStyle)
#include "test_style.moc"
