// Text boxes that keep whole lines: whatever their font and the height they are placed at, the
// bottom of the view cuts no line the box lays out, and no more room is taken than a line needs;
// the clipped-text report names a line that a box not kept whole cuts.
#include "ui/clippedtexts.h"
#include "ui/textfield.h"
#include "ui/wholerows.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace zorvik::ui;

namespace {

// A text field that lets the test read where it lays its lines out.
class Probe : public TextField
{
  public:
    using TextField::TextField;

    // The top and bottom of every line the field lays out, in its view's pixels.
    QList<QPair<double, double>> lines() const
    {
        QList<QPair<double, double>> found;
        const QPointF offset = contentOffset();
        for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
            const QRectF block = blockBoundingGeometry(b).translated(offset);
            const QTextLayout *layout = b.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                found.append({block.top() + line.y(), block.top() + line.y() + line.height()});
            }
        }
        return found;
    }
};

// Paragraphs of Bulgarian text, each wider than the box.
QString lessonText()
{
    QStringList paragraphs;
    for (int i = 1; i <= 12; ++i)
        paragraphs << QStringLiteral("%1. Алгоритъм е крайна последователност от точно "
                                     "определени действия.")
                          .arg(i);
    return paragraphs.join(u'\n');
}

} // namespace

class TestWholeRows : public QObject
{
    Q_OBJECT
  private slots:
    // Fonts of a scaled, zoomed or shrunk window (fractions of a point), heights from under a
    // line to many lines; a box shown with a scroll bar across it that goes as its font changes
    // (the tasks window shrunk to a small screen) snaps for the view it has after that.
    void textBoxShowsWholeLines_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("staleBar");
        for (const double points : {7.45, 9.0, 12.0, 20.5})
            for (const int height : {30, 66, 107, 161})
                for (const bool stale : {false, true})
                    QTest::addRow("%.2f pt, %d px%s", points, height, stale ? ", a stale bar" : "")
                        << points << height << stale;
    }
    void textBoxShowsWholeLines()
    {
        QFETCH(double, points);
        QFETCH(int, height);
        QFETCH(bool, staleBar);
        QWidget window;
        window.resize(600, 400);
        auto *box = new Probe(&window);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setPlainText(lessonText());
        box->setGeometry(20, 10, 513, 107);
        keepWholeRows(box);
        QFont font = box->font();
        font.setPointSizeF(points);
        if (staleBar) {
            // Placed anew while hidden, the box shows its text still laid out at no width at
            // all, one line a paragraph, under a scroll bar across it; its font changes before
            // it lays its text out again and the bar goes.
            box->setGeometry(20, 10, 300, height);
            window.show();
            QVERIFY(box->horizontalScrollBar()->isVisible());
            box->setFont(font);
        } else {
            box->setFont(font);
            box->setGeometry(20, 10, 300, height);
            window.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        QCOMPARE(box->pos(), QPoint(20, 10)); // its place and width are kept
        QCOMPARE(box->width(), 300);
        QCOMPARE(placedHeight(box), height);
        QVERIFY(!box->horizontalScrollBar()->isVisible());
        const int view = box->viewport()->height();
        const auto lines = box->lines();
        QVERIFY(lines.size() > 12);
        int whole = 0;
        double row = 0;
        for (const auto &[top, bottom] : lines) {
            QVERIFY2(!(top < view - 0.5 && bottom > view + 0.5),
                     qPrintable(QStringLiteral("a line from %1 to %2 in a view %3 high")
                                    .arg(top)
                                    .arg(bottom)
                                    .arg(view)));
            if (bottom <= view + 0.5) ++whole, row = bottom - top;
        }
        QVERIFY(whole >= 1);
        // As many lines as the placed height holds: the next would not have fitted there, and
        // the box is no higher than its lines (a box lower than a line grows to one).
        const int chrome = box->height() - view;
        QVERIFY2(
            height - chrome < (whole + 1) * row + 0.5 || whole == 1,
            qPrintable(QStringLiteral("%1 lines of %2 px in %3").arg(whole).arg(row).arg(height)));
        QVERIFY(view < whole * row + 1.5);
        QCOMPARE(clippedTexts(&window), QStringList());

        // The font grows (Ctrl+Plus): the box snaps again from where it was placed.
        font.setPointSizeF(points * 1.5);
        box->setFont(font);
        QCoreApplication::processEvents();
        QCOMPARE(placedHeight(box), height);
        QCOMPARE(clippedTexts(&window), QStringList());
    }

    // A box not kept whole, placed at two lines and a half, is named with the line it cuts;
    // a box whose text ends above its bottom is not.
    void reportNamesACutLine()
    {
        QWidget window;
        window.resize(500, 400);
        auto *box = new Probe(&window);
        box->setObjectName(QStringLiteral("cut"));
        QStringList rows;
        for (int i = 1; i <= 12; ++i)
            rows << QStringLiteral("Ред %1").arg(i);
        box->setPlainText(rows.join(u'\n'));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto lines = box->lines();
        const double row = lines[1].first - lines[0].first;
        const int chrome = box->height() - box->viewport()->height();
        box->setGeometry(20, 10, 300, chrome + int(2.5 * row));
        QCoreApplication::processEvents();
        const QStringList clipped = clippedTexts(&window);
        QCOMPARE(clipped.size(), 1);
        QVERIFY2(clipped[0].startsWith(QStringLiteral("cut „Ред 3“")), qPrintable(clipped[0]));
        QVERIFY2(clipped[0].contains(QStringLiteral("half-shown")), qPrintable(clipped[0]));

        box->setPlainText(QStringLiteral("Един ред"));
        QCOMPARE(clippedTexts(&window), QStringList());
    }
};

QTEST_MAIN(TestWholeRows)
#include "test_wholerows.moc"
