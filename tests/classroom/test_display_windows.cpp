// The lesson in front of a class: the zoom keys enlarge the texts of every window without moving
// a control, every window opens within the screen (a 1024 x 768 projector, a 1920 x 1080 and a
// 1366 x 768 screen at scale 2), and every caption is shown whole. CTest runs this on each
// screen, set up by the offscreen platform's configuration file.

#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "lesson/layout.h"
#include "lesson/pictureviewer.h"
#include "program.h"
#include "tasks/taskswindow.h"
#include "ui/clippedtexts.h"
#include "ui/textzoom.h"
#include "ui/wholerows.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

using namespace zorvik;
using zorvik::testing::Program;

namespace {

// The controls whose texts follow the zoom, by window.
struct Followed
{
    QWidget *window;
    QStringList names;
};

// Whether a control's text is drawn at its chosen size times a zoom, in its window's fit.
bool shownAt(const QWidget *c, double chosen, double zoom)
{
    return qAbs(c->font().pointSizeF() - chosen * zoom * ui::textFitOf(c->window())) < 0.01;
}

// Whether every row of a list is read whole: no scroll bar across the list, each row within the
// list's width and high enough for its text as the list wraps it, and shown whole within the
// view once scrolled to, going down the list and back up, with no half row drawn under it.
// Empty when so; else what is not.
QString rowsReadWhole(QListWidget *list)
{
    QWidget *view = list->viewport();
    if (list->horizontalScrollBar()->isVisible())
        return QStringLiteral("a scroll bar across the list, %1 px wide")
            .arg(list->horizontalScrollBar()->maximum() + view->width());
    // The text stands this far from the row's left and right edges (the style's text margin).
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    QList<int> order;
    for (int r = 0; r < list->count(); ++r)
        order << r;
    order += QList<int>(order.crbegin(), order.crend()); // down the list and back up
    for (const int r : order) {
        const QListWidgetItem *item = list->item(r);
        list->scrollToItem(item);
        // Where the view's bottom cuts a row (a tall row under short ones), nothing of it is
        // drawn: only the list's background.
        const QModelIndex under = list->indexAt(QPoint(1, view->height() - 1));
        const QRect cut = list->visualRect(under);
        if (under.isValid() && cut.top() + cut.height() > view->height()) {
            const QImage shot = view->grab().toImage();
            const QColor background = list->palette().color(QPalette::Base);
            for (int y = int(cut.top() * shot.devicePixelRatio()); y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    if (shot.pixelColor(x, y) != background)
                        return QStringLiteral("„%1“ drawn cut by the view's bottom at %2,%3")
                            .arg(under.data().toString())
                            .arg(x)
                            .arg(y);
            // A click in the empty room chooses nothing.
            const int current = list->currentRow();
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, view->height() - 2));
            if (list->currentRow() != current || list->selectionModel()->isSelected(under))
                return QStringLiteral("a click under „%1“ chose „%2“")
                    .arg(item->text(), under.data().toString());
        }
        const QRect row = list->visualItemRect(item);
        // The row's text broken into lines at the row's width, as a text is broken at spaces.
        const int width = row.width() - 2 * margin;
        QTextLayout layout(item->text(), list->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrap);
        layout.beginLayout();
        double across = 0;
        double down = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            across = std::max(across, line.naturalTextWidth());
            down += line.height();
        }
        layout.endLayout();
        if (!view->rect().contains(row) || across > width + 0.5 || down > row.height() + 0.5)
            return QStringLiteral("„%1“: text %2x%3 in a row %4x%5 at %6,%7 of a view %8x%9")
                .arg(item->text())
                .arg(across)
                .arg(down)
                .arg(row.width())
                .arg(row.height())
                .arg(row.x())
                .arg(row.y())
                .arg(view->width())
                .arg(view->height());
    }
    list->scrollToTop();
    return {};
}

QString where(const QWidget *w)
{
    return QStringLiteral("%1 at %2,%3 %4x%5")
        .arg(w->objectName())
        .arg(w->frameGeometry().x())
        .arg(w->frameGeometry().y())
        .arg(w->frameGeometry().width())
        .arg(w->frameGeometry().height());
}

} // namespace

class TestDisplayWindows : public QObject
{
    Q_OBJECT
  private slots:
    void cleanup() { ui::TextZoom::instance().reset(); }

    // Ctrl+Plus up to 300 % and Ctrl+0 back, from the lesson window and the tasks window: the
    // texts of the lesson, tasks, focus view and level/type windows follow, „Тема“, „План“ and
    // the time left among them; nothing moves, and every text stays whole.
    void zoomReachesEveryWindow()
    {
        Program p;
        lesson::LessonWindow *w = p.lesson();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        tasks::TasksWindow *t = w->session().tasksWindow();
        appearance::FocusView *f = w->session().focusView();
        auto *dialog = t->findChild<QWidget *>(QStringLiteral("Zorvik_Glos"));
        QVERIFY(dialog);
        const QList<Followed> followed = {
            {w, {"Text_U(0)", "Text_U(1)", "List_Ur(0)", "Label_U(0)", "Label_U(3)"}},
            {t,
             {"Text_Un(0)", "Text_Un(1)", "Text_Un(2)", "Text_Un(3)", "Text_Un(4)", "List_Un(0)",
              "List_Un(1)", "Chasownik_Label(0)"}},
            {f, {"Obsho_Pole"}},
            {dialog, {"Wremena(3)", "Wremena(5)"}}};
        QHash<QWidget *, double> points;
        for (const Followed &group : followed)
            for (const QString &name : group.names) {
                auto *c = group.window->findChild<QWidget *>(name);
                QVERIFY2(c, qPrintable(name));
                points.insert(c, ui::unzoomedFont(c).pointSizeF());
            }
        // Where each control was placed; a list or text box shows whole rows of it.
        QHash<QWidget *, QRect> places;
        for (const lesson::PlacedControl &c : lesson::kPlacedControls) {
            QWidget *owner = c.inTasksWindow ? static_cast<QWidget *>(t) : w;
            auto *control = owner->findChild<QWidget *>(QString::fromLatin1(c.name));
            QVERIFY(control);
            QRect place = control->geometry();
            if (const auto *box = qobject_cast<const QAbstractScrollArea *>(control))
                place.setHeight(ui::placedHeight(box));
            places.insert(control, place);
        }
        // Nothing moves: every control keeps its place and width, and its height but for the
        // snap of a list or text box to its whole rows (which the clipped texts check); a label
        // that grows with its text keeps its place and grows from it.
        const auto keptPlaces = [&places] {
            for (auto it = places.cbegin(); it != places.cend(); ++it) {
                const QRect now = it.key()->geometry();
                const auto *box = qobject_cast<const QAbstractScrollArea *>(it.key());
                if (qobject_cast<const QLabel *>(it.key())) {
                    QCOMPARE(now.topLeft(), it.value().topLeft());
                    QVERIFY2(now.width() >= it.value().width() &&
                                 now.height() >= it.value().height(),
                             qPrintable(it.key()->objectName()));
                    continue;
                }
                const QRect placed =
                    box ? QRect(now.topLeft(), QSize(now.width(), ui::placedHeight(box))) : now;
                QVERIFY2(
                    placed == it.value(),
                    qPrintable(it.key()->objectName() + QStringLiteral(" placed %1 px high, was %2")
                                                            .arg(placed.height())
                                                            .arg(it.value().height())));
            }
        };
        keptPlaces();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ui::clippedTexts(w).join(u'\n'), QString());

        for (int i = 0; i < 12; ++i)
            QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(ui::TextZoom::instance().percent(), 300);
        for (auto it = points.cbegin(); it != points.cend(); ++it)
            QVERIFY2(shownAt(it.key(), it.value(), 3), qPrintable(it.key()->objectName()));
        keptPlaces();
        if (QTest::currentTestFailed()) return;
        QCOMPARE(ui::clippedTexts(w).join(u'\n'), QString()); // whole rows and lines at 300 % too
        const auto *badge = w->findChild<QLabel *>(QStringLiteral("zoomBadge"));
        QVERIFY(badge && badge->isVisible());
        QCOMPARE(badge->text(), QStringLiteral("Текст 300 %"));

        // "Цвят/шрифт" and "Запис" at 300 %: the look takes the chosen size, not the zoomed one,
        // and the zoom stays on top of it.
        w->appearanceCommand();
        QVERIFY(w->appearance()->window());
        w->appearance()->window()->findChild<QAction *>(QStringLiteral("mnu_zapis"))->trigger();
        for (auto it = points.cbegin(); it != points.cend(); ++it)
            QVERIFY2(shownAt(it.key(), it.value(), 3), qPrintable(it.key()->objectName()));

        // A box whose text no longer fits scrolls.
        auto *content = w->findChild<QPlainTextEdit *>(QStringLiteral("Text_U(1)"));
        w->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"))->setCurrentRow(0);
        // The test gives the seconds itself: a real second passing on a slow machine would
        // grey Задачи/Речник for the point's reading time.
        w->session().readingTimer()->stop();
        QVERIFY(content->verticalScrollBar()->maximum() > 0);

        // The keys of the tasks window bring every window back.
        w->openTasks();
        QVERIFY(QTest::qWaitForWindowActive(t));
        QCOMPARE(ui::clippedTexts(t).join(u'\n'), QString());
        QTest::keyClick(t, Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(ui::TextZoom::instance().percent(), 100);
        for (auto it = points.cbegin(); it != points.cend(); ++it)
            QVERIFY2(shownAt(it.key(), it.value(), 1), qPrintable(it.key()->objectName()));
        keptPlaces();
        if (QTest::currentTestFailed()) return;
    }

    // Where the lesson window has to shrink to fit the screen, its texts shrink in the same
    // proportion (the zoom on top), so that every caption and menu command is shown whole; at
    // its design size they stay as chosen. The same for the tasks window in its place, and the
    // windows opened over them show their texts whole.
    void textsShrinkWithTheWindow()
    {
        Program p;
        lesson::LessonWindow *w = p.lesson();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QWidget *inner = w->findChild<QWidget *>(QStringLiteral("Zorvik_inner"));
        const double shrunk = inner->width() / (double(lesson::kDesignWidth) * 96 / 1440);
        const double fit = ui::textFitOf(w);
        const bool small = w->screen()->availableGeometry().height() < 600;
        if (small)
            QVERIFY2(qAbs(fit - shrunk) < 0.03,
                     qPrintable(QStringLiteral("fit %1, window %2").arg(fit).arg(shrunk)));
        else
            QCOMPARE(fit, 1.0);
        const auto *title = w->findChild<QLabel *>(QStringLiteral("Label_U(3)"));
        auto *topic = w->findChild<QWidget *>(QStringLiteral("Text_U(0)"));
        QCOMPARE(title->font().pointSizeF(), 12 * fit);
        QCOMPARE(topic->font().pointSizeF(), 12 * fit);
        QCOMPARE(ui::unzoomedFont(topic).pointSizeF(), 12.0); // the look keeps the chosen size
        QCOMPARE(ui::clippedTexts(w).join(u'\n'), QString());

        // The zoom applies on top of the fit, to the lesson's texts, „Тема“ and the time left
        // among them.
        QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(topic->font().pointSizeF(), 12 * 1.1 * fit);
        QCOMPARE(title->font().pointSizeF(), 12 * 1.1 * fit);

        w->openTasks();
        tasks::TasksWindow *t = w->session().tasksWindow();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        QVERIFY(qAbs(ui::textFitOf(t) - fit) < 0.01);
        const auto *clock = t->findChild<QLabel *>(QStringLiteral("Chasownik_Label(0)"));
        QVERIFY(qAbs(clock->font().pointSizeF() - 12 * 1.1 * ui::textFitOf(t)) < 0.01);
        QCOMPARE(ui::clippedTexts(t).join(u'\n'), QString());
        t->findChild<QAction *>(QStringLiteral("mnu_Tip_Wid"))->trigger();
        auto *dialog = t->findChild<QWidget *>(QStringLiteral("Zorvik_Glos"));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(ui::clippedTexts(dialog), QStringList());

        w->appearanceCommand();
        QWidget *look = w->appearance()->window();
        QVERIFY(QTest::qWaitForWindowExposed(look));
        QCOMPARE(ui::clippedTexts(look), QStringList());
    }

    // The plan list in the projector look (larger text) and at larger zooms on top of it: a
    // row wider than the list wraps onto further lines inside it, so that every row is read
    // whole and the list scrolls only up and down; the list is at least as high as its tallest
    // row. In the designed look, where the rows fit, each stays one line as it was.
    void planRowsWrapInsideTheList()
    {
        Program p;
        lesson::LessonWindow *w = p.lesson();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *plan = w->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"));
        QVERIFY(plan && plan->count() == 8);
        const auto settled = [plan] {
            // The list lays its rows out again a moment after its font or width changed.
            QTest::qWait(150);
            QCoreApplication::processEvents();
        };
        settled();
        QCOMPARE(rowsReadWhole(plan), QString());
        for (int r = 0; r < plan->count(); ++r)
            QCOMPARE(plan->visualItemRect(plan->item(r)).height(), plan->sizeHintForRow(0));

        w->useProjectorLook();
        for (const int zoom : {100, 150, 250}) {
            while (ui::TextZoom::instance().percent() < zoom)
                QTest::keyClick(w, Qt::Key_Plus, Qt::ControlModifier);
            QCOMPARE(ui::TextZoom::instance().percent(), zoom);
            settled();
            const QString zoomed = QStringLiteral(" at %1 %").arg(zoom);
            QVERIFY2(rowsReadWhole(plan).isEmpty(), qPrintable(rowsReadWhole(plan) + zoomed));
            int tallest = 0;
            for (int r = 0; r < plan->count(); ++r)
                tallest = std::max(tallest, plan->visualItemRect(plan->item(r)).height());
            QVERIFY2(plan->viewport()->height() >= tallest, qPrintable(zoomed));
            QVERIFY2(ui::clippedTexts(w).isEmpty(),
                     qPrintable(ui::clippedTexts(w).join(u'\n') + zoomed));
        }
    }

    // Every window of the lesson opens within the screen's available area; the lesson window
    // keeps its proportions; the picture viewer is centred over its window.
    void windowsOpenWithinTheScreen()
    {
        Program p;
        lesson::LessonWindow *w = p.lesson();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect room = w->screen()->availableGeometry();
        const auto inside = [&room](const QWidget *window) {
            QVERIFY2(window->isVisible(), qPrintable(where(window)));
            QVERIFY2(
                room.contains(window->frameGeometry()),
                qPrintable(where(window) +
                           QStringLiteral(" outside %1x%2").arg(room.width()).arg(room.height())));
        };
        inside(w);
        const double designRatio = double(lesson::kDesignWidth) / lesson::kDesignHeight;
        const QWidget *inner = w->findChild<QWidget *>(QStringLiteral("Zorvik_inner"));
        QVERIFY(qAbs(double(inner->width()) / inner->height() - designRatio) < 0.02);

        w->appearanceCommand();
        inside(w->appearance()->window());
        w->appearance()->window()->close();

        // The tasks window, before a plan point is chosen: a point's reading countdown greys
        // „Задачи/Речник“ a second later, however long the test takes to get here.
        w->openTasks();
        tasks::TasksWindow *t = w->session().tasksWindow();
        QVERIFY(QTest::qWaitForWindowExposed(t));
        inside(t);
        t->findChild<QAction *>(QStringLiteral("mnu_Tip_Wid"))->trigger();
        inside(t->findChild<QWidget *>(QStringLiteral("Zorvik_Glos")));
        t->findChild<QAction *>(QStringLiteral("mnu_Pylen_Ekran"))->trigger();
        inside(w->session().focusView());
        w->session().focusView()->close();
        t->findChild<QWidget *>(QStringLiteral("Zorvik_Glos"))->close();
        t->findChild<QAction *>(QStringLiteral("mnu_IzhodN"))->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // A plan point with a picture, enlarged.
        w->findChild<QListWidget *>(QStringLiteral("List_Ur(0)"))->setCurrentRow(0);
        // The test gives the seconds itself: a real second passing on a slow machine would
        // grey Задачи/Речник for the point's reading time.
        w->session().readingTimer()->stop();
        w->pictureClicked();
        lesson::PictureViewer *viewer = w->session().pictureViewer();
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QCoreApplication::processEvents(); // the scroll area lays itself out
        inside(viewer);
        QVERIFY(qAbs(viewer->frameGeometry().center().x() - w->frameGeometry().center().x()) <= 1 ||
                viewer->frameGeometry().left() == room.left() ||
                viewer->frameGeometry().right() == room.right());
        auto *scroll = viewer->findChild<QScrollArea *>();
        const QSize picture = scroll->widget()->size();
        const bool fitsAcross = picture.width() <= scroll->viewport()->width();
        const bool fitsDown = picture.height() <= scroll->viewport()->height();
        const bool fits = fitsAcross && fitsDown;
        const QString sizes = QStringLiteral("picture %1x%2 in %3x%4")
                                  .arg(picture.width())
                                  .arg(picture.height())
                                  .arg(scroll->viewport()->width())
                                  .arg(scroll->viewport()->height());
        // A scroll bar only for a side the screen cuts.
        QVERIFY2(scroll->horizontalScrollBar()->isVisible() == !fitsAcross, qPrintable(sizes));
        QVERIFY2(scroll->verticalScrollBar()->isVisible() == !fitsDown, qPrintable(sizes));
        if (room.height() > 700) QVERIFY(fits); // the projector shows it whole
        viewer->close();

        w->focusCommand();
        inside(w->session().focusView());
        QCOMPARE(ui::clippedTexts(w->session().focusView()).join(u'\n'), QString()); // whole lines
        QVERIFY(w->frameGeometry().contains(w->session().focusView()->frameGeometry().center()));
        QVERIFY(w->session().focusView()->width() >= w->width() * 8 / 10);
        w->session().focusView()->close();
    }
};

QTEST_MAIN(TestDisplayWindows)
#include "test_display_windows.moc"
