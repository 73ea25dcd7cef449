// The rule for a window's texts when the window is smaller than its design.

#include "core/textfit.h"

#include <QTest>

using namespace zorvik::ui;

class TestTextFit : public QObject
{
    Q_OBJECT
  private slots:
    // Each row gives the window's shown inner size, its design size and the expected fit; the fit
    // never rises above 1, so larger or only wider windows keep the chosen text size.
    void fit_data()
    {
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<double>("fit");
        // The lesson window's design (792 x 570 logical pixels with its menu bar).
        const QSize lesson(792, 570);
        QTest::newRow("design size") << lesson << lesson << 1.0;
        QTest::newRow("larger (full screen): texts as chosen")
            << QSize(1920, 1080) << lesson << 1.0;
        QTest::newRow("wider only: texts as chosen") << QSize(1000, 570) << lesson << 1.0;
        QTest::newRow("halved") << QSize(396, 285) << lesson << 0.5;
        // 594/792 is 0.75 and 399/570 is 0.7, so the smaller ratio, 0.7, is the fit.
        QTest::newRow("the narrower side decides") << QSize(594, 399) << lesson << 0.7;
        QTest::newRow("only lower") << QSize(792, 456) << lesson << 0.8;
        // 492/792 is about 0.6212 and 354/570 about 0.6211, so the height decides by a hair.
        QTest::newRow("1366x768 at scale 2, under a title bar")
            << QSize(492, 354) << lesson << 354.0 / 570;
        // A design height of 0 drops the height from the rule: 450/900 gives 0.5 whatever the
        // shown height.
        QTest::newRow("a width-only design ignores the height")
            << QSize(450, 100) << QSize(900, 0) << 0.5;
        QTest::newRow("a width-only design, wide enough")
            << QSize(900, 100) << QSize(900, 0) << 1.0;
        // A zero shown size gives 1 rather than a zero fit.
        QTest::newRow("not sized yet") << QSize(0, 0) << lesson << 1.0;
        // 40/792 and 30/570 are both near 0.05, and the result is held at kSmallestTextFit.
        QTest::newRow("dragged tiny: stops at the smallest fit")
            << QSize(40, 30) << lesson << kSmallestTextFit;
    }
    void fit()
    {
        QFETCH(QSize, shown);
        QFETCH(QSize, design);
        QFETCH(double, fit);
        QCOMPARE(textFit(shown, design), fit);
    }

    void points_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("fit");
        QTest::addColumn<double>("shown");
        // The shown size is points times zoom/100 times fit: 12 × 3 × 0.5 gives 18, and 10 × 0.5 ×
        // 0.6 gives 3.
        QTest::newRow("as chosen") << 12.0 << 100 << 1.0 << 12.0;
        QTest::newRow("zoom only") << 12.0 << 150 << 1.0 << 18.0;
        QTest::newRow("fit only") << 12.0 << 100 << 0.5 << 6.0;
        QTest::newRow("zoom on top of the fit") << 12.0 << 300 << 0.5 << 18.0;
        QTest::newRow("shrunk and zoomed out") << 10.0 << 50 << 0.6 << 3.0;
    }
    void points()
    {
        QFETCH(double, points);
        QFETCH(int, zoom);
        QFETCH(double, fit);
        QFETCH(double, shown);
        QCOMPARE(shownPoints(points, zoom, fit), shown);
    }

    // A list or text box placed at some height shows only whole rows.
    void wholeRows_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("chrome");
        QTest::addColumn<double>("lead");
        QTest::addColumn<double>("row");
        QTest::addColumn<double>("tallest");
        QTest::addColumn<int>("snapped");
        // The room is the height minus chrome and lead; the whole rows that fit in it are kept,
        // then chrome and lead are added back: 94 − 4 = 90 holds four 20-pixel rows, and 80 + 4 =
        // 84.
        QTest::newRow("four and a half rows: four") << 94 << 4 << 0.0 << 20.0 << 0.0 << 84;
        QTest::newRow("whole rows already") << 84 << 4 << 0.0 << 20.0 << 0.0 << 84;
        QTest::newRow("a pixel short of five rows") << 103 << 4 << 0.0 << 20.0 << 0.0 << 84;
        // 86 − 4 − 4 = 78 holds three rows, so the result is 60 + 4 + 4 = 68.
        QTest::newRow("a text box's margin before its first line")
            << 86 << 4 << 4.0 << 20.0 << 0.0 << 68;
        QTest::newRow("a scroll bar across the list") << 94 << 20 << 0.0 << 20.0 << 0.0 << 80;
        QTest::newRow("300 %: one and a half rows, one") << 94 << 4 << 0.0 << 60.0 << 0.0 << 64;
        // 90 / 19.5 gives four rows, 78 pixels, and 4 of chrome make 82.
        QTest::newRow("scaled rows: the last one's bottom rounded up")
            << 94 << 4 << 0.0 << 19.5 << 0.0 << 82;
        QTest::newRow("scaled rows that add up to a whole pixel")
            << 100 << 4 << 0.0 << 19.2 << 0.0 << 100;
        // 46 pixels of room are less than one 60-pixel row, but one row is kept anyway: 60 + 4 =
        // 64.
        QTest::newRow("lower than one row: grows to show it")
            << 50 << 4 << 0.0 << 60.0 << 0.0 << 64;
        QTest::newRow("no rows yet: kept") << 94 << 4 << 0.0 << 0.0 << 0.0 << 94;
        // A list whose long rows wrap: rows of one line, and room for its tallest row whole.
        QTest::newRow("a wrapped row within the rows that fit")
            << 94 << 4 << 0.0 << 20.0 << 38.0 << 84;
        // Two 20-pixel rows fit in 46, but 40 is less than the tallest row, 58, so the rows take
        // 58, and 58 + 4 = 62.
        QTest::newRow("a wrapped row taller than the rows that fit: grows to it")
            << 50 << 4 << 0.0 << 20.0 << 58.0 << 62;
        // One 20-pixel row is less than 38.5; that height rounded up to 39, plus 4 of chrome,
        // gives 43.
        QTest::newRow("lower than one row of two lines: grows to it")
            << 30 << 4 << 0.0 << 20.0 << 38.5 << 43;
    }
    void wholeRows()
    {
        QFETCH(int, height);
        QFETCH(int, chrome);
        QFETCH(double, lead);
        QFETCH(double, row);
        QFETCH(double, tallest);
        QFETCH(int, snapped);
        QCOMPARE(wholeRowsHeight(height, chrome, lead, row, tallest), snapped);
    }
};

QTEST_GUILESS_MAIN(TestTextFit)
#include "test_textfit.moc"
