// The lesson on a large screen or a projector: at 100 %, 150 % and 200 % display scaling every
// placed control of both main windows sits at its table geometry times the scale, in device
// pixels, and the text grows with it. CTest runs this once per scale, naming the scale it set
// in ZORVIK_EXPECTED_SCALE, so that a run which did not really scale fails instead of passing.

#include "lesson/layout.h"
#include "program.h"
#include "tasks/taskswindow.h"
#include "ui/twips.h"
#include "ui/wholerows.h"

#include <QFontInfo>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>

using namespace zorvik;
using zorvik::testing::Program;

namespace {

// Twips to device pixels at a scale: 1440 twips are 96 pixels at 100 %.
double devicePixels(double twips, double scale)
{
    return twips * 96.0 / ui::kTwipsPerInch * scale;
}

double expectedScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("ZORVIK_EXPECTED_SCALE").toDouble(&ok);
    return ok ? scale : 1.0;
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT
  private slots:
    void layoutScalesWithTheDisplay()
    {
        const double scale = expectedScale();
        Program p;
        lesson::LessonWindow *w = p.lesson();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *inner = w->findChild<QWidget *>(QStringLiteral("Zorvik_inner"));
        QVERIFY(inner);

        // The display really is scaled as this run claims: DPI and device pixel ratio together.
        const double actual = ui::logicalDpiX(w) / 96.0 * w->devicePixelRatioF();
        QVERIFY2(
            std::abs(actual - scale) < 0.01,
            qPrintable(QStringLiteral("display scale %1, expected %2").arg(actual).arg(scale)));

        // The inner area is the design size times the scale.
        const double dpr = w->devicePixelRatioF();
        QVERIFY(std::abs(inner->width() * dpr - devicePixels(lesson::kDesignWidth, scale)) <=
                scale);
        QVERIFY(std::abs(inner->height() * dpr - devicePixels(lesson::kDesignHeight, scale)) <=
                scale);

        // Every placed control, in both main windows, at its table geometry times the scale.
        // A control is moved in whole logical pixels: half of one, times the scale, may be lost.
        const double slack = 0.5 * scale + 0.01;
        for (const lesson::PlacedControl &c : lesson::kPlacedControls) {
            const QWidget *owner =
                c.inTasksWindow ? static_cast<QWidget *>(w->session().tasksWindow()) : w;
            const auto *control = owner->findChild<QWidget *>(QString::fromLatin1(c.name));
            QVERIFY2(control, c.name);
            const QRect g = ui::placedGeometry(control); // a list's height before its snap
            const double got[4] = {g.x() * dpr, g.y() * dpr, g.width() * dpr, g.height() * dpr};
            const double want[4] = {devicePixels(c.left, scale), devicePixels(c.top, scale),
                                    devicePixels(c.width, scale), devicePixels(c.height, scale)};
            for (int k = 0; k < 4; ++k)
                QVERIFY2(std::abs(got[k] - want[k]) <= slack,
                         qPrintable(QStringLiteral("%1 edge %2: %3 device pixels, table %4")
                                        .arg(QString::fromLatin1(c.name))
                                        .arg(k)
                                        .arg(got[k])
                                        .arg(want[k])));
        }

        // The text grows with the layout: 12 points are 16 pixels at 100 %.
        auto *content = w->findChild<QPlainTextEdit *>(QStringLiteral("Text_U(1)"));
        QVERIFY(content);
        const double textPixels = QFontInfo(content->font()).pixelSize() * dpr;
        QVERIFY2(std::abs(textPixels - 16.0 * scale) <= 1.0 * scale,
                 qPrintable(QStringLiteral("text %1 device pixels high").arg(textPixels)));
    }
};

QTEST_MAIN(TestScaling)
#include "test_scaling.moc"
