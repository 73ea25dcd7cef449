/*
 * Unit and widget tests for the appearance code: colour splitting and composing, colour text
 * lines, size rounding, focus-view layout and size positions, and face listing and sorting. They
 * then drive the appearance window, its launcher and the focus view through real widgets. The look
 * list in the LessonState from makeState holds the face, the size, and four colours, each followed
 * by its red, green and blue parts; the windows edit that state in place. The Windows fixture
 * builds a lesson window already in the built-in look and a tasks window in other colours, and
 * passes both to AppearanceLauncher as LookControls through a LookSource callback. Tests open the
 * launcher, edit through sliders, options and lists, and check what "Запис", "Отказ" or the close
 * box leave behind, calling flushDeletes so deferred deletions land before QPointer checks.
 */
#include "appearance/appearancelogic.h"
#include "appearance/appearancewindow.h"
#include "appearance/focusview.h"
#include "ui/colour.h"
#include "ui/wholerows.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace zorvik;
using namespace zorvik::appearance;

namespace {

// The look as the lesson window shows it. Entry 1 is the face and entry 2 the size. Entries 3, 7,
// 11 and 15 are the form background 128, the field background 32768, the text colour 8 and the
// title background 192, each followed by its red, green and blue parts. A colour is red + 256 ×
// green + 65536 × blue, so 32768 splits as 0, 128, 0.
const QStringList kBuiltInLook{QStringLiteral("всичко това е за управление на цветове"),
                               QStringLiteral("Times New Roman"),
                               QStringLiteral("12"),
                               QStringLiteral("128"),
                               QStringLiteral("128"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("32768"),
                               QStringLiteral("0"),
                               QStringLiteral("128"),
                               QStringLiteral("0"),
                               QStringLiteral("8"),
                               QStringLiteral("8"),
                               QStringLiteral("0"),
                               QStringLiteral("0"),
                               QStringLiteral("192"),
                               QStringLiteral("192"),
                               QStringLiteral("0"),
                               QStringLiteral("0")};

constexpr std::int32_t kOtherColour = 255;        // red: what the windows show before "Запис"
constexpr std::int32_t kScratchColour = 16711680; // blue: the controls "Запис" must leave

// Each test gets a fresh state, so no edit leaks into another test. listUr1 is the focus view's
// list: entry 4 holds the remembered size in points and entry 5 its position in the size list.
content::LessonState makeState()
{
    content::LessonState s;
    s.appearanceList = kBuiltInLook;
    s.listUr1 = QStringList{QString(), QStringLiteral("0"),  QStringLiteral("0"),
                            QString(), QStringLiteral("12"), QStringLiteral("0")};
    return s;
}

// Builds the indexed control names used throughout; for example, indexed("Text_Un", 3) gives
// "Text_Un(3)".
QString indexed(const char *name, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// Creates a W owned by parent through Qt's parent-child ownership, so the fixture never deletes
// children itself. The object name lets findChild look the control up later.
template <typename W> W *add(QWidget *parent, const QString &name)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

// The two main windows as the appearance code sees them: top-level widgets with named children.
// The lesson window carries its design look; the tasks window starts in a different one.
struct Windows
{
    // Parent of every lesson control; as a member, it is destroyed with the fixture together with
    // all its children.
    QWidget lesson;
    QWidget tasks;

    Windows()
    {
        // The lesson controls mirror kBuiltInLook: the form is 128, the topic field is 32768 with
        // the window-text colour in ui::kLessonFace at 12 points, and Label_U(3) is 192. Capturing
        // this window therefore reproduces the built-in entries.
        lesson.setObjectName(QStringLiteral("Zorvik"));
        ui::setBackground(&lesson, 128);
        auto *topic = add<QLineEdit>(&lesson, QStringLiteral("Text_U(0)"));
        ui::setBackground(topic, 32768);
        ui::setTextColour(topic, ui::kWindowTextColour);
        ui::setFace(topic, ui::kLessonFace, 12);
        add<QPlainTextEdit>(&lesson, QStringLiteral("Text_U(1)"));
        add<QListWidget>(&lesson, QStringLiteral("List_Ur(0)"));
        for (int i = 0; i < 4; ++i)
            add<QLabel>(&lesson, indexed("Label_U", i));
        ui::setBackground(lesson.findChild<QWidget *>(QStringLiteral("Label_U(3)")), 192);
        add<QLabel>(&lesson, QStringLiteral("Picture_Ur(0)"));

        // The tasks window and every control in it start in kOtherColour with DejaVu Sans Mono at
        // 9 points, so any control a look touches shows the change.
        tasks.setObjectName(QStringLiteral("Zorvik_n"));
        ui::setBackground(&tasks, kOtherColour);
        for (int i = 0; i <= 4; ++i)
            add<QPlainTextEdit>(&tasks, indexed("Text_Un", i));
        add<QPlainTextEdit>(&tasks, QStringLiteral("scratch")); // a field the look leaves alone
        add<QLabel>(&tasks, QStringLiteral("Picture_Un(0)"));
        add<QListWidget>(&tasks, QStringLiteral("List_Un(0)"));
        add<QListWidget>(&tasks, QStringLiteral("List_Un(1)"));
        // findChildren walks all descendants, so this loop also covers scratch and both lists
        // before the next loop repaints them with kScratchColour.
        for (QWidget *w : tasks.findChildren<QWidget *>()) {
            ui::setBackground(w, kOtherColour);
            ui::setTextColour(w, kOtherColour);
            w->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 9));
        }
        for (const QString &name : {QStringLiteral("scratch"), QStringLiteral("List_Un(0)"),
                                    QStringLiteral("List_Un(1)")}) {
            ui::setBackground(inTasks(name), kScratchColour);
            ui::setTextColour(inTasks(name), kScratchColour);
        }
    }
    // Both lookups return null for a name that was never created; the tests only pass names made
    // in the constructor.
    QWidget *inLesson(const QString &name) { return lesson.findChild<QWidget *>(name); }
    QWidget *inTasks(const QString &name) { return tasks.findChild<QWidget *>(name); }

    // What the two windows hand over to a look, as the lesson window hands over its own and
    // the tasks window's controls.
    LookControls lessonLook()
    {
        // List_Ur(0) is both a field and a list, and
        // zapisRightAfterOpeningGivesEveryoneTheLessonLook checks it takes the field background,
        // text colour and font. Text_U(0) and Label_U(3) are named as the look's field and title;
        // a fractional size set on Text_U(0) is what opening captures.
        LookControls c;
        c.window = &lesson;
        c.onForm = {inLesson("Label_U(1)"), inLesson("Label_U(2)"), inLesson("Picture_Ur(0)")};
        c.titles = {inLesson("Label_U(0)"), inLesson("Label_U(3)")};
        c.fields = {inLesson("Text_U(0)"), inLesson("Text_U(1)"), inLesson("List_Ur(0)")};
        c.lists = {inLesson("List_Ur(0)")};
        c.lookField = inLesson("Text_U(0)");
        c.lookTitle = inLesson("Label_U(3)");
        return c;
    }
    LookControls tasksLook()
    {
        // The tasks window passes no titles and no look field or title. Its two lists are also
        // ownLists, and after "Запис" they keep kScratchColour and their 9-point font while the
        // five Text_Un fields change.
        LookControls c;
        c.window = &tasks;
        c.onForm = {inTasks("Picture_Un(0)")};
        for (int k = 0; k <= 4; ++k)
            c.fields << inTasks(indexed("Text_Un", k));
        c.lists = c.ownLists = {inTasks("List_Un(0)"), inTasks("List_Un(1)")};
        return c;
    }
    // The looks of both windows and of a focus view (none when it is left out).
    AppearanceLauncher::LookSource looks(LookControls focus = {})
    {
        // The callback captures this, and the focus controls by value, and builds LookTargets only
        // when called, so each open sees the widgets as they are then. The Windows object must
        // therefore outlive every launcher holding the callback.
        return [this, focus] { return LookTargets{lessonLook(), tasksLook(), focus}; };
    }
};

// Searches every descendant of window for a W with that name. qFatal aborts the whole run when
// none exists, so a renamed control fails at once rather than through a null dereference.
template <typename W> W *child(QWidget *window, const QString &name)
{
    W *w = window->findChild<W *>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// Slider1(0), (1) and (2) edit the red, green and blue parts of the current target. Dragging
// Slider1(1) to 200, for instance, rewrites the green part in entry 13.
QSlider *slider(QWidget *w, int i)
{
    return child<QSlider>(w, indexed("Slider1", i));
}

// Option1(0) to (3) pick the target: form background, field background, text colour and title
// background, in the look list's order.
QRadioButton *option(QWidget *w, int t)
{
    return child<QRadioButton>(w, indexed("Option1", t));
}

QAction *menuAction(QWidget *w, const QString &name)
{
    auto *a = w->findChild<QAction *>(name);
    if (!a) qFatal("no action %s", qPrintable(name));
    return a;
}

// Delivers every posted DeferredDelete event, so a window closed by "Запис", "Отказ" or its close
// box is really destroyed and any QPointer to it reads null.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A face the platform offers other than the design face, for choosing from the face list.
QString someInstalledFace()
{
    // Goes through familyNames so the name matches a row of the face list, which shows families
    // without foundry tags. An empty result makes the calling tests fail on their QVERIFY.
    const QStringList faces = familyNames(QFontDatabase::families());
    for (const QString &f : faces)
        if (f != QLatin1String("Times New Roman")) return f;
    return QString();
}

} // namespace

// Qt Test suite of private slots. Each name_data slot adds rows that QFETCH reads in the slot of
// the same name, so every row runs that slot once.
class TestAppearance : public QObject
{
    Q_OBJECT
  private slots:
    // --- arithmetic ---

    void split_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        // Red, green and blue are the low, middle and high bytes: 13486794 = 202 + 256 × 202 +
        // 65536 × 205. The system reference -2147483640 is 0x80000008, so it splits as 8, 0, 0 and
        // composes back to 8.
        QTest::newRow("grey") << 8421504 << 128 << 128 << 128;
        QTest::newRow("green") << 32768 << 0 << 128 << 0;
        QTest::newRow("mixed") << 13486794 << 202 << 202 << 205;
        QTest::newRow("system reference") << -2147483640 << 8 << 0 << 0;
        QTest::newRow("white") << 16777215 << 255 << 255 << 255;
    }
    void split()
    {
        QFETCH(int, colour);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        const RgbParts parts = cwetowe_RGB(colour);
        QCOMPARE(parts.red, red);
        QCOMPARE(parts.green, green);
        QCOMPARE(int(parts.blue), blue);
        // Composing the parts gives the plain colour back (the reference loses its top byte).
        QCOMPARE(composeColour(parts.red, parts.green, parts.blue), colour & 0xFFFFFF);
    }

    void colourLine_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("line");
        // The text gives the colour in decimal, then after "/H" in upper-case hex without leading
        // zeros: 255 gives "FF" and 0 gives "0".
        QTest::newRow("grey") << 8421504
                              << QStringLiteral("Цвят в 10/16-тичен код = 8421504 /H808080");
        QTest::newRow("zero") << 0 << QStringLiteral("Цвят в 10/16-тичен код = 0 /H0");
        QTest::newRow("no leading zeros")
            << 255 << QStringLiteral("Цвят в 10/16-тичен код = 255 /HFF");
        QTest::newRow("white") << 16777215
                               << QStringLiteral("Цвят в 10/16-тичен код = 16777215 /HFFFFFF");
    }
    void colourLine()
    {
        QFETCH(int, colour);
        QFETCH(QString, line);
        QCOMPARE(colourLineText(colour), line);
    }

    void storedSize_data()
    {
        QTest::addColumn<double>("realised");
        QTest::addColumn<QString>("stored");
        // Stored sizes round half to even, so 12.5 gives "12" and 13.5 gives "14"; other fractions
        // go to the nearest whole, so 11.25 gives "11" and 8.75 gives "9".
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("quarter above") << 11.25 << "11";
        QTest::newRow("three quarters") << 8.75 << "9";
        QTest::newRow("half to even, down") << 12.5 << "12";
        QTest::newRow("half to even, up") << 13.5 << "14";
    }
    void storedSize()
    {
        QFETCH(double, realised);
        QFETCH(QString, stored);
        QCOMPARE(storedSizeText(realised), stored);
    }

    void focusLayout_data()
    {
        QTest::addColumn<float>("listHeight");
        QTest::addColumn<float>("outerWidth");
        QTest::addColumn<float>("outerHeight");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("heightChanges");
        QTest::addColumn<int>("height");
        // The width is 95% of the outer width, truncated: 0.95 × 11835 = 11243.25 gives 11243. The
        // height is the outer height minus four list heights, 7635 − 4 × 330 = 6315, and it
        // changes only when the outer height exceeds those four. 2000.75 − 1320 = 680.75 truncates
        // to 680.
        QTest::newRow("design") << 330.f << 11835.f << 7635.f << 11243 << true << 6315;
        QTest::newRow("width truncated") << 330.f << 999.f << 2000.f << 949 << true << 680;
        QTest::newRow("height equal to four lists")
            << 330.f << 1000.f << 1320.f << 950 << false << 0;
        QTest::newRow("lower than four lists") << 330.f << 1000.f << 900.f << 950 << false << 0;
        // 4 x 330.125 = 1320.5 rounds to the even 1320, so 1321 is still taller.
        QTest::newRow("half rounds to even") << 330.125f << 1000.f << 1321.f << 950 << true << 1;
        QTest::newRow("fraction truncated") << 330.f << 1000.f << 2000.75f << 950 << true << 680;
    }
    void focusLayout()
    {
        QFETCH(float, listHeight);
        QFETCH(float, outerWidth);
        QFETCH(float, outerHeight);
        QFETCH(int, width);
        QFETCH(bool, heightChanges);
        QFETCH(int, height);
        const FocusLayout layout = focusTextLayout(listHeight, outerWidth, outerHeight);
        QCOMPARE(layout.width, width);
        QCOMPARE(layout.heightChanges, heightChanges);
        if (heightChanges) QCOMPARE(layout.height, height);
    }

    void focusPosition_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("position");
        // The item is read as a number, rounded half to even, and clamped to the 16 positions.
        // "16" gives 15, "-1" and the empty item give 0, and "2.5" gives 2.
        QTest::newRow("design") << "0" << 0;
        QTest::newRow("middle") << "7" << 7;
        QTest::newRow("last") << "15" << 15;
        QTest::newRow("past the end") << "16" << 15;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("half to even") << "2.5" << 2;
    }
    void focusPosition()
    {
        QFETCH(QString, item);
        QFETCH(int, position);
        QCOMPARE(focusSizePosition(item), position);
        // focusSizes takes no input, so every row sees the same 16 entries running from "10" to
        // "40".
        QCOMPARE(focusSizes().size(), 16);
        QCOMPARE(focusSizes().first(), QStringLiteral("10"));
        QCOMPARE(focusSizes().last(), QStringLiteral("40"));
    }

    void facesSortLikeTheListBox()
    {
        // The face list's order is the sorted list box's, which ignores letter case and then
        // puts capitals first; Cyrillic, Latin-1 and letters beyond the first 65,536 included.
        const QStringList faces{QStringLiteral("times"),
                                QStringLiteral("Times"),
                                QStringLiteral("TIMES New"),
                                QStringLiteral("ärial"),
                                QStringLiteral("Arial"),
                                QStringLiteral("Ärial"),
                                QStringLiteral("Зорвик"),
                                QStringLiteral("зорвик"),
                                QStringLiteral("Ёлка"),
                                QStringLiteral("ж"),
                                QString::fromUcs4(U"\U00010400x"), // DESERET CAPITAL LONG I
                                QString::fromUcs4(U"\U00010428y"), // its small letter
                                QString::fromUcs4(U"\uFF21"),      // FULLWIDTH A
                                QStringLiteral(""),
                                QStringLiteral("Arial")};
        // The expected order comes from ui::listBoxLess through a stable sort, so the two "Arial"
        // entries and other ties keep their input order; sortedFaces must match it exactly.
        QStringList expected = faces;
        std::stable_sort(expected.begin(), expected.end(), ui::listBoxLess);
        QCOMPARE(sortedFaces(faces), expected);
        // Capitals before small letters among names equal without regard to case.
        QVERIFY(expected.indexOf(QStringLiteral("Times")) <
                expected.indexOf(QStringLiteral("times")));
    }

    // The font list names families as a pupil reads them: no foundry tags, no name twice.
    void familyNamesWithoutFoundries()
    {
        // A trailing bracketed foundry tag is dropped, which merges both C059 entries into one
        // "C059" at the first one's place, and later duplicates vanish. A bracket at the start of
        // a name, or one never closed, stays.
        const QStringList families{
            QStringLiteral("C059 [UKWN]"),     QStringLiteral("C059 [URW ]"),
            QStringLiteral("D050000L [URW ]"), QStringLiteral("Arial"),
            QStringLiteral("Arial"),           QStringLiteral("[Brackets] Sans"),
            QStringLiteral("Odd [tag")};
        QCOMPARE(familyNames(families),
                 (QStringList{QStringLiteral("C059"), QStringLiteral("D050000L"),
                              QStringLiteral("Arial"), QStringLiteral("[Brackets] Sans"),
                              QStringLiteral("Odd [tag")}));
    }

    // --- the appearance window on its own ---

    void loadShowsStoredColoursAndRederivesParts()
    {
        content::LessonState state = makeState();
        // Damaged parts and a system reference as the text colour.
        for (int i : {4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18})
            state.appearanceList[i] = QStringLiteral("77");
        state.appearanceList[11] = QStringLiteral("-2147483640");
        state.appearanceList[3] = QStringLiteral("13486794");
        AppearanceWindow w(state);

        // After loading, every part holding 77 has been replaced by the parts of its colour:
        // 13486794 gives 202, 202, 205 and the system reference gives 8, 0, 0.
        const QStringList parts = state.appearanceList.mid(3, 16);
        QCOMPARE(parts, (QStringList{"13486794", "202", "202", "205", "32768", "0", "128", "0",
                                     "-2147483640", "8", "0", "0", "192", "192", "0", "0"}));
        // picColor shows the checked target's colour, which is the form background right after
        // loading. Each option button is painted in the colour it selects.
        QCOMPARE(ui::backgroundValue(child<QWidget>(&w, "picColor")), 13486794);
        QCOMPARE(ui::backgroundValue(option(&w, 0)), 13486794);
        auto *sample = child<QLineEdit>(&w, "Text_Cv(0)");
        QCOMPARE(ui::backgroundValue(sample), 32768);
        QCOMPARE(ui::backgroundValue(option(&w, 1)), 32768);
        QCOMPARE(ui::textColourValue(sample), -2147483640);
        QCOMPARE(ui::backgroundValue(option(&w, 2)), -2147483640);
        QCOMPARE(ui::backgroundValue(option(&w, 3)), 192);

        // The sliders stand on the form background; nothing is refreshed yet.
        QCOMPARE(slider(&w, 0)->value(), 202);
        QCOMPARE(slider(&w, 1)->value(), 202);
        QCOMPARE(slider(&w, 2)->value(), 205);
        QVERIFY(option(&w, 0)->isChecked());
        // Label_ST(0) shows the letter "R" rather than a number until a slider moves.
        QCOMPARE(child<QLabel>(&w, "Label_ST(0)")->text(), QStringLiteral("R"));
        QCOMPARE(child<QLabel>(&w, "Label_Cv(3)")->text(), QStringLiteral("Цвят"));
        // The window's own background is grey 8421504, not the form colour from entry 3. The next
        // test shows it switching to the form colour after a slider edit.
        QCOMPARE(ui::backgroundValue(&w), 8421504);
        QCOMPARE(w.windowTitle(), QStringLiteral("Формиране на цвят/избор на шрифт"));
        QCOMPARE(menuAction(&w, "mnu_zapis")->text(), QStringLiteral("Запис"));
        QCOMPARE(menuAction(&w, "mnu_Otkaz")->text(), QStringLiteral("Отказ"));
    }

    void textColourSliderMove()
    {
        content::LessonState state = makeState();
        AppearanceWindow w(state);
        // Option 2 targets the text colour 8, whose parts 8, 0, 0 set the sliders.
        option(&w, 2)->click();
        QCOMPARE(slider(&w, 0)->value(), 8);
        QCOMPARE(slider(&w, 1)->value(), 0);

        slider(&w, 1)->setSliderPosition(200); // what a drag does
        // A drag gives red 8 + 256 × green 200 + 65536 × blue 0 = 51208. That value becomes entry
        // 11, and 200 becomes entry 13.
        const int composed = 8 + 256 * 200;
        QCOMPARE(state.appearanceList[13], QStringLiteral("200"));
        QCOMPARE(state.appearanceList[11], QString::number(composed));
        QCOMPARE(ui::textColourValue(child<QWidget>(&w, "Text_Cv(0)")), composed);
        QCOMPARE(ui::backgroundValue(option(&w, 2)), composed);
        QCOMPARE(ui::backgroundValue(child<QWidget>(&w, "picColor")), composed);
        QCOMPARE(ui::backgroundValue(&w), 8421504);
        QCOMPARE(child<QLabel>(&w, "Label_ST(1)")->text(), QStringLiteral("200"));
        QCOMPARE(child<QLabel>(&w, "Label_Cv(3)")->text(), colourLineText(composed));
        // The other colours are untouched.
        QCOMPARE(state.appearanceList.mid(3, 8), kBuiltInLook.mid(3, 8));
        QCOMPARE(state.appearanceList.mid(15, 4), kBuiltInLook.mid(15, 4));
    }

    void sliderMoveBeforeAnyTargetEditsTheFormBackground()
    {
        content::LessonState state = makeState();
        AppearanceWindow w(state);
        // Option 0 is checked after loading, so the first key press edits the form background. Red
        // 128 → 129 makes entry 3 equal 129 + 0 + 0 = 129, and the window itself is repainted with
        // it.
        QTest::keyClick(slider(&w, 0), Qt::Key_Right); // 128 -> 129
        QCOMPARE(state.appearanceList[4], QStringLiteral("129"));
        QCOMPARE(state.appearanceList[3], QStringLiteral("129"));
        QCOMPARE(ui::backgroundValue(&w), 129);
        QCOMPARE(ui::backgroundValue(option(&w, 0)), 129);
        QCOMPARE(child<QLabel>(&w, "Label_ST(0)")->text(), QStringLiteral("129"));
        QCOMPARE(child<QLabel>(&w, "Label_ST(1)")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>(&w, "Label_Cv(3)")->text(),
                 QStringLiteral("Цвят в 10/16-тичен код = 129 /H81"));
    }

    void programmeMovesWriteNothing()
    {
        content::LessonState state = makeState();
        state.appearanceList[11] = QStringLiteral("-2147483640");
        AppearanceWindow w(state);
        const QStringList before = state.appearanceList;

        // A target whose colour is a reference: the sliders take its low bytes, the item keeps
        // the reference, the preview shows the plain colour.
        option(&w, 2)->click();
        QCOMPARE(slider(&w, 0)->value(), 8);
        QCOMPARE(ui::textColourValue(child<QWidget>(&w, "Text_Cv(0)")), 8);
        QCOMPARE(w.composedColour(), 8);
        // Clicking the already checked option reloads the same colour, leaving the sliders and the
        // composed colour as they were.
        option(&w, 2)->click();
        QCOMPARE(slider(&w, 0)->value(), 8);
        QCOMPARE(w.composedColour(), 8);

        // setValue is a programme move, unlike the drag or key press of the earlier tests, so the
        // list, the labels and the composed colour all stay.
        for (int i = 0; i < 3; ++i)
            slider(&w, i)->setValue(77);
        QCOMPARE(state.appearanceList, before);
        QCOMPARE(child<QLabel>(&w, "Label_ST(0)")->text(), QStringLiteral("8"));
        QCOMPARE(w.composedColour(), 8);
    }

    void fontSetUp_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("faceListed");
        QTest::addColumn<int>("sizeRow");
        QTest::addColumn<double>("samplePoints");
        // The first installed family, as listed, is sure to be in the face list. The sizes run 8
        // to 14, so "12" is row 4, while 11.25 matches no row yet still sets the sample exactly.
        const QString installed = familyNames(QFontDatabase::families()).value(0);
        QTest::newRow("listed face and size") << installed << "12" << true << 4 << 12.0;
        QTest::newRow("fractional size") << installed << "11.25" << true << -1 << 11.25;
        // For an unknown face nothing is selected and the sample falls back to Times New Roman,
        // while entry 1 keeps the unknown name; size "8" is row 0.
        QTest::newRow("unknown face") << "Няма такъв шрифт"
                                      << "8" << false << 0 << 8.0;
    }
    void fontSetUp()
    {
        QFETCH(QString, face);
        QFETCH(QString, size);
        QFETCH(bool, faceListed);
        QFETCH(int, sizeRow);
        QFETCH(double, samplePoints);
        QVERIFY(!QFontDatabase::families().isEmpty());

        content::LessonState state = makeState();
        state.appearanceList[1] = face;
        state.appearanceList[2] = size;
        AppearanceWindow w(state);

        auto *faces = child<QListWidget>(&w, "List_font(0)");
        auto *sizes = child<QListWidget>(&w, "List_font(1)");
        auto *sample = child<QLineEdit>(&w, "Text_Cv(0)");
        // The face list holds exactly the tag-free installed families, none containing a bracket,
        // in an order that ignores case.
        QCOMPARE(faces->count(), familyNames(QFontDatabase::families()).size());
        for (int row = 0; row < faces->count(); ++row)
            QVERIFY2(!faces->item(row)->text().contains(QLatin1Char('[')),
                     qPrintable(faces->item(row)->text()));
        for (int row = 1; row < faces->count(); ++row)
            QVERIFY2(QString::compare(faces->item(row - 1)->text(), faces->item(row)->text(),
                                      Qt::CaseInsensitive) <= 0,
                     qPrintable(faces->item(row)->text()));
        QCOMPARE(sizes->count(), 7);
        QCOMPARE(sizes->item(0)->text(), QStringLiteral("8"));
        QCOMPARE(sizes->item(6)->text(), QStringLiteral("14"));

        if (faceListed) {
            QCOMPARE(faces->currentItem()->text(), face);
            QCOMPARE(ui::faceOf(sample), face);
            QCOMPARE(sample->font().family(), face);
        } else {
            QCOMPARE(faces->currentRow(), -1);
            QCOMPARE(ui::faceOf(sample), QStringLiteral("Times New Roman"));
        }
        // Loading writes neither entry 1 nor entry 2, whatever the lists select.
        QCOMPARE(state.appearanceList[1], face);
        QCOMPARE(sizes->currentRow(), sizeRow);
        QCOMPARE(sample->font().pointSizeF(), samplePoints);
        QCOMPARE(state.appearanceList[2], size);
    }

    void faceAndSizeChoices()
    {
        const QString other = someInstalledFace();
        QVERIFY(!other.isEmpty());
        content::LessonState state = makeState();
        AppearanceWindow w(state);
        auto *faces = child<QListWidget>(&w, "List_font(0)");
        auto *sizes = child<QListWidget>(&w, "List_font(1)");
        auto *sample = child<QLineEdit>(&w, "Text_Cv(0)");

        // Selecting a face writes entry 1 at once and restyles the sample. Each size row r writes
        // 8 + r, so row 6 gives "14".
        faces->setCurrentItem(faces->findItems(other, Qt::MatchExactly).value(0));
        QCOMPARE(state.appearanceList[1], other);
        QCOMPARE(ui::faceOf(sample), other);
        QCOMPARE(sample->font().family(), other);

        for (int row = 0; row < sizes->count(); ++row) {
            sizes->setCurrentRow(row);
            QCOMPARE(sample->font().pointSizeF(), 8.0 + row);
            QCOMPARE(state.appearanceList[2], QString::number(8 + row));
        }
    }

    // --- opening, "Запис", "Отказ" ---

    void openCapturesTheLessonLook()
    {
        Windows windows;
        QWidget focus;
        content::LessonState state = makeState();
        // Entries from 1 on are spoiled with "5", so every checked value must come from the
        // windows' controls when opening; entry 0 is left alone.
        for (int i = 1; i < state.appearanceList.size(); ++i)
            state.appearanceList[i] = QStringLiteral("5");
        LookControls focusLook;
        focusLook.window = &focus;
        AppearanceLauncher launcher(state, &windows.lesson, windows.looks(focusLook));
        launcher.open();

        const QStringList &look = state.appearanceList;
        QCOMPARE(look[1], QStringLiteral("Times New Roman"));
        QCOMPARE(look[2], QStringLiteral("12"));
        QCOMPARE(look[3], QStringLiteral("128"));
        QCOMPARE(look[7], QStringLiteral("32768"));
        // The text colour captured is the desktop's system reference, not the 8 in kBuiltInLook.
        QCOMPARE(look[11], QStringLiteral("-2147483640"));
        QCOMPARE(look[15], QStringLiteral("192"));
        // ...and the window re-derived every part from them.
        QCOMPARE(look.mid(4, 3), (QStringList{"128", "0", "0"}));
        QCOMPARE(look.mid(12, 3), (QStringList{"8", "0", "0"}));
        QVERIFY(launcher.window());
        QVERIFY(launcher.window()->isVisible());
        QCOMPARE(launcher.window()->objectName(), QStringLiteral("Cwiat"));

        // Every window draws the designed face with an installed family (Qt never works out
        // stand-ins for one that is not there), while the look and the windows name the face.
        const QStringList installed = QFontDatabase::families();
        for (QWidget *w : {windows.inLesson("Text_U(0)"), static_cast<QWidget *>(launcher.window()),
                           child<QWidget>(launcher.window(), "Text_Cv(0)")}) {
            QVERIFY2(installed.contains(w->font().family()), qPrintable(w->font().family()));
            QCOMPARE(ui::faceOf(w), QStringLiteral("Times New Roman"));
        }
    }

    void fractionalTopicSizeIsCapturedWithItsFraction()
    {
        Windows windows;
        // A fractional topic size is captured unrounded as "11.25", and no size row matches it.
        QFont f = windows.inLesson("Text_U(0)")->font();
        f.setPointSizeF(11.25);
        windows.inLesson("Text_U(0)")->setFont(f);
        content::LessonState state = makeState();
        AppearanceLauncher launcher(state, &windows.lesson, windows.looks());
        launcher.open();
        QCOMPARE(state.appearanceList[2], QStringLiteral("11.25"));
        QCOMPARE(child<QListWidget>(launcher.window(), "List_font(1)")->currentRow(), -1);
    }

    void zapisRightAfterOpeningGivesEveryoneTheLessonLook()
    {
        Windows windows;
        content::LessonState state = makeState();
        state.appearanceList[3] = QStringLiteral("65535"); // the focus view loads yellow
        FocusView focus(state);
        auto *pole = child<QPlainTextEdit>(&focus, "Obsho_Pole");
        const QFont poleFont = pole->font();
        // The topic font is set to 13 points, not the state's 12, so the checks below can tell
        // that "Запис" spreads the captured topic size to every field.
        QFont lessonFont(QStringLiteral("Times New Roman"));
        lessonFont.setPointSizeF(13);
        windows.inLesson("Text_U(0)")->setFont(lessonFont);

        AppearanceLauncher launcher(state, &windows.lesson, windows.looks(focus.lookControls()));
        launcher.open();
        QPointer<AppearanceWindow> w = launcher.window();
        const QString face = QStringLiteral("Times New Roman");
        // Right after opening, the sample shows the captured face.
        QCOMPARE(w->sampleFace(), face);
        menuAction(w, "mnu_zapis")->trigger();
        flushDeletes();
        QVERIFY(!w);
        QVERIFY(!launcher.window());

        // The form background 128 reaches both windows, the focus view and every on-form control,
        // replacing the tasks window's kOtherColour and the focus view's loaded 65535.
        for (QWidget *formed :
             {static_cast<QWidget *>(&windows.lesson), static_cast<QWidget *>(&windows.tasks),
              static_cast<QWidget *>(&focus), windows.inLesson("Label_U(1)"),
              windows.inLesson("Label_U(2)"), windows.inLesson("Picture_Ur(0)"),
              windows.inTasks("Picture_Un(0)")})
            QCOMPARE(ui::backgroundValue(formed), 128);
        for (const char *title : {"Label_U(0)", "Label_U(3)"})
            QCOMPARE(ui::backgroundValue(windows.inLesson(title)), 192);

        QList<QWidget *> fields{windows.inLesson("Text_U(0)"), windows.inLesson("Text_U(1)"),
                                windows.inLesson("List_Ur(0)")};
        for (int k = 0; k <= 4; ++k)
            fields.append(windows.inTasks(indexed("Text_Un", k)));
        for (QWidget *field : fields) {
            QCOMPARE(ui::backgroundValue(field), 32768);
            QCOMPARE(ui::textColourValue(field), ui::kWindowTextColour);
            QCOMPARE(ui::faceOf(field), face);
            // Fields keep the face name that ui::faceOf reports, while drawing with the family
            // ui::drawingFamily gives for it.
            QCOMPARE(field->font().family(), ui::drawingFamily(face));
            QCOMPARE(field->font().pointSizeF(), 13.0);
        }
        QCOMPARE(ui::backgroundValue(pole), 32768);
        QCOMPARE(ui::textColourValue(pole), ui::kWindowTextColour);
        // The focus field takes the field background and text colour but keeps its own font.
        QCOMPARE(pole->font(), poleFont);
        QCOMPARE(state.appearanceList[1], face);

        // Left alone: a field not handed over, the lists, the labels' fonts.
        for (const char *kept : {"scratch", "List_Un(0)", "List_Un(1)"}) {
            QWidget *w2 = windows.inTasks(kept);
            QCOMPARE(ui::backgroundValue(w2), kScratchColour);
            QCOMPARE(ui::textColourValue(w2), kScratchColour);
            QCOMPARE(w2->font().family(), QStringLiteral("DejaVu Sans Mono"));
            QCOMPARE(w2->font().pointSizeF(), 9.0);
        }
        // A zero resolve mask means no font was ever set on the title label.
        QVERIFY(!windows.inLesson("Label_U(0)")->font().resolveMask());
    }

    // The captured text colour is the desktop's window-text colour, a system-colour reference:
    // "Запис" without edits gives every text control of the table that same colour, whatever
    // text colour the control had of its own (the plan list's grey, the tasks window's).
    void zapisWithSystemColourGivesEveryControlTheTopicsColour()
    {
        Windows windows;
        // The plan list gets its own text colour first, which "Запис" must override.
        ui::setTextColour(windows.inLesson("List_Ur(0)"), ui::rgbValue(201, 206, 206));
        content::LessonState state = makeState();
        FocusView focus(state);
        AppearanceLauncher launcher(state, &windows.lesson, windows.looks(focus.lookControls()));
        launcher.open();
        QCOMPARE(state.appearanceList[11], QString::number(ui::kWindowTextColour));
        menuAction(launcher.window(), "mnu_zapis")->trigger();
        flushDeletes();

        // The topic's Text colour equals the application palette's text colour. Every other field
        // must then match it in both the Text and WindowText roles.
        const QColor topicText = windows.inLesson("Text_U(0)")->palette().color(QPalette::Text);
        QCOMPARE(topicText, QGuiApplication::palette().color(QPalette::Text));
        QList<QWidget *> fields{windows.inLesson("Text_U(1)"), windows.inLesson("List_Ur(0)"),
                                child<QPlainTextEdit>(&focus, "Obsho_Pole")};
        for (int k = 0; k <= 4; ++k)
            fields.append(windows.inTasks(indexed("Text_Un", k)));
        for (QWidget *field : fields) {
            QCOMPARE(field->palette().color(QPalette::Text), topicText);
            QCOMPARE(field->palette().color(QPalette::WindowText), topicText);
        }
    }

    void closingWithoutZapisChangesNoWindow_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Отказ") << true;
        QTest::newRow("close box") << false;
    }
    void closingWithoutZapisChangesNoWindow()
    {
        QFETCH(bool, byMenu);
        Windows windows;
        content::LessonState state = makeState();
        FocusView focus(state);
        AppearanceLauncher launcher(state, &windows.lesson, windows.looks(focus.lookControls()));
        launcher.open();
        QPointer<AppearanceWindow> w = launcher.window();
        // Option 1 targets the field background; blue 0 → 1 gives 32768 + 65536 = 98304.
        option(w, 1)->click();
        QTest::keyClick(slider(w, 2), Qt::Key_Right); // field background 32768 -> 98304
        QCOMPARE(state.appearanceList[7], QStringLiteral("98304"));

        if (byMenu)
            menuAction(w, "mnu_Otkaz")->trigger();
        else
            w->close();
        flushDeletes();
        QVERIFY(!w);

        // No window changed: the topic and focus fields keep 32768, and the tasks field and window
        // keep kOtherColour.
        QCOMPARE(ui::backgroundValue(windows.inLesson("Text_U(0)")), 32768);
        QCOMPARE(ui::backgroundValue(windows.inTasks("Text_Un(0)")), kOtherColour);
        QCOMPARE(ui::backgroundValue(&windows.tasks), kOtherColour);
        QCOMPARE(ui::backgroundValue(child<QWidget>(&focus, "Obsho_Pole")), 32768);
        // The edit stays in the list for its other readers.
        QCOMPARE(state.appearanceList[7], QStringLiteral("98304"));
        QCOMPARE(state.appearanceList[10], QStringLiteral("1"));

        // The next opening builds the window anew from the windows' current look.
        launcher.open();
        QVERIFY(launcher.window());
        QCOMPARE(state.appearanceList[7], QStringLiteral("32768"));
        QCOMPARE(state.appearanceList[10], QStringLiteral("0"));
        QVERIFY(option(launcher.window(), 0)->isChecked());
    }

    void openingAgainCapturesAnewAndOnlyRaises()
    {
        const QString other = someInstalledFace();
        QVERIFY(!other.isEmpty());
        Windows windows;
        content::LessonState state = makeState();
        AppearanceLauncher launcher(state, &windows.lesson, windows.looks());
        launcher.open();
        AppearanceWindow *w = launcher.window();
        auto *faces = child<QListWidget>(w, "List_font(0)");
        faces->setCurrentItem(faces->findItems(other, Qt::MatchExactly).value(0));
        option(w, 1)->click();
        slider(w, 0)->setSliderPosition(250);
        QCOMPARE(state.appearanceList[7], QString::number(250 + 256 * 128));
        QCOMPARE(state.appearanceList[1], other);

        // A second open while the window lives returns the same window and only recaptures the
        // list. Entries 1 and 7 go back to the windows' look, while the window still shows the
        // edited slider and sample.
        launcher.open();
        QCOMPARE(launcher.window(), w);
        QCOMPARE(state.appearanceList[1], QStringLiteral("Times New Roman"));
        QCOMPARE(state.appearanceList[7], QStringLiteral("32768"));
        // The window keeps showing the edits.
        QCOMPARE(slider(w, 0)->value(), 250);
        QCOMPARE(ui::backgroundValue(child<QWidget>(w, "Text_Cv(0)")), 250 + 256 * 128);

        // After this "Запис" the topic takes the face still selected in the face list. Its
        // background stays 32768 even though the sample shows 250 + 256 × 128.
        menuAction(w, "mnu_zapis")->trigger();
        QWidget *topic = windows.inLesson("Text_U(0)");
        QCOMPARE(ui::backgroundValue(topic), 32768);
        QCOMPARE(ui::faceOf(topic), other);
        QCOMPARE(state.appearanceList[1], other);
    }

    // --- the focus view ---

    void focusViewLoadsWithTheStoredLook()
    {
        content::LessonState state = makeState();
        // Entry 3 paints the view, and entries 7 and 11 give the field's background and text
        // colour. Loading selects no size, sets the field at 10 points, writes nothing to listUr1
        // and leaves the view hidden.
        state.appearanceList[3] = QStringLiteral("65535");
        state.appearanceList[7] = QStringLiteral("13486794");
        state.appearanceList[11] = QStringLiteral("255");
        FocusView view(state);
        auto *pole = child<QPlainTextEdit>(&view, "Obsho_Pole");
        auto *sizes = child<QComboBox>(&view, "List_font");
        QCOMPARE(view.objectName(), QStringLiteral("Zorvik_Zad"));
        QCOMPARE(view.windowTitle(),
                 QStringLiteral("Изберете желана стойност за размер на шрифта"));
        QCOMPARE(pole->font().pointSizeF(), 10.0);
        QCOMPARE(sizes->currentIndex(), -1);
        QCOMPARE(sizes->count(), 16);
        QCOMPARE(ui::backgroundValue(pole), 13486794);
        QCOMPARE(ui::textColourValue(pole), 255);
        QCOMPARE(ui::backgroundValue(&view), 65535);
        QCOMPARE(pole->toolTip(),
                 QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
        QCOMPARE(sizes->toolTip(), QStringLiteral(" Изберете желан размер на шрифта"));
        QVERIFY(!view.isVisible());
        QCOMPARE(state.listUr1[4], QStringLiteral("12")); // loading writes nothing
    }

    void presentRemembersTheChosenSize()
    {
        content::LessonState state = makeState();
        FocusView view(state);
        auto *pole = child<QPlainTextEdit>(&view, "Obsho_Pole");
        auto *sizes = child<QComboBox>(&view, "List_font");

        // The first opening, with nothing chosen yet: larger than the opener's 12 points.
        QWidget opener;
        opener.setFont(ui::lessonFace());
        opener.setGeometry(100, 80, 600, 400);
        opener.show();
        // The opener must be shown and exposed so its frame geometry is real when present centres
        // the view over it.
        QVERIFY(QTest::qWaitForWindowExposed(&opener));
        view.present(QStringLiteral("\r\nПърви ред\r\nВтори ред"), true, &opener);
        QVERIFY(view.isVisible());
        QVERIFY(pole->isReadOnly());
        // Carriage-return line ends come back as plain newlines, and the leading line break is
        // kept.
        QCOMPARE(pole->toPlainText(), QStringLiteral("\nПърви ред\nВтори ред"));
        // The first opening uses 18 points at position 4 and stores both in listUr1, ignoring the
        // 0 already in entry 5.
        QCOMPARE(pole->font().pointSizeF(), 18.0);
        QCOMPARE(state.listUr1[4], QStringLiteral("18"));
        QCOMPARE(state.listUr1[5], QStringLiteral("4"));
        // Over the window that opened it, nearly as large.
        QCOMPARE(view.size(), QSize(540, 360));
        QCOMPARE(view.frameGeometry().center(), opener.frameGeometry().center());
        view.hide();

        // Once opened, the remembered position counts, the design "0" too.
        state.listUr1[5] = QStringLiteral("0");
        view.present(QString(), true, &opener);
        // Position 0 now counts, giving 10 points, the first listed size.
        QCOMPARE(pole->font().pointSizeF(), 10.0);
        QCOMPARE(state.listUr1[4], QStringLiteral("10"));

        sizes->setCurrentIndex(3); // the pupils choose 16
        QCOMPARE(pole->font().pointSizeF(), 16.0);
        QCOMPARE(state.listUr1[4], QStringLiteral("16"));
        QCOMPARE(state.listUr1[5], QStringLiteral("3"));

        QPointer<FocusView> alive(&view);
        // Closing only hides the view: after flushDeletes the QPointer still holds it, so it can
        // be presented again.
        view.close();
        flushDeletes();
        QVERIFY(alive);
        QVERIFY(!view.isVisible());

        // The answer field of the tasks window: editable; the same remembered size.
        view.present(QStringLiteral("отговор"), false);
        QVERIFY(view.isVisible());
        QVERIFY(!pole->isReadOnly());
        QCOMPARE(pole->toPlainText(), QStringLiteral("отговор"));
        QCOMPARE(pole->font().pointSizeF(), 16.0);

        // A remembered position outside the list gives the nearest listed size.
        state.listUr1[5] = QStringLiteral("99");
        // Position 99 is clamped to the last position, 15, which is 40 points, and both entries
        // are rewritten.
        view.present(QString(), true);
        QCOMPARE(sizes->currentIndex(), 15);
        QCOMPARE(pole->font().pointSizeF(), 40.0);
        QCOMPARE(state.listUr1[4], QStringLiteral("40"));
        QCOMPARE(state.listUr1[5], QStringLiteral("15"));
    }

    void focusViewFollowsItsSize()
    {
        content::LessonState state = makeState();
        FocusView view(state);
        auto *pole = child<QPlainTextEdit>(&view, "Obsho_Pole");
        auto *sizes = child<QComboBox>(&view, "List_font");
        // Records the field's top so the resizes can be shown to change only its size.
        const int top = pole->y();
        view.present(QString(), true); // a hidden window gets its resize events when shown

        view.resize(800, 600);
        // The width follows 95% of the frame width, as focusTextLayout computes; the one-pixel
        // allowance covers the truncation.
        QVERIFY(qAbs(pole->width() - 0.95 * view.frameGeometry().width()) <= 1.0);
        // Placed there; it shows whole lines of that (its height snaps down to them).
        QVERIFY(qAbs(ui::placedHeight(pole) -
                     (view.frameGeometry().height() - 4 * sizes->height())) <= 1.0);
        // The field's actual height can fall below its placed height because it snaps down to
        // whole lines.
        QVERIFY(pole->height() <= ui::placedHeight(pole));
        QCOMPARE(pole->y(), top);

        // Not taller than four list heights: the height stays, the width still follows.
        const int height = ui::placedHeight(pole);
        const int frame = view.frameGeometry().height() - view.height();
        // Here the frame is exactly four list heights tall, where focusTextLayout reports no
        // height change, so only the width follows.
        view.resize(400, 4 * sizes->height() - frame);
        QCOMPARE(view.frameGeometry().height(), 4 * sizes->height());
        QCOMPARE(ui::placedHeight(pole), height);
        QVERIFY(qAbs(pole->width() - 0.95 * view.frameGeometry().width()) <= 1.0);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot. The moc
// include supplies the Q_OBJECT code for a class defined in this .cpp file.
QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
