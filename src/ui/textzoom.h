#pragma once
// The zoom of the lesson's texts, for the back row of a class: Ctrl+Plus, Ctrl+Minus and Ctrl+0
// enlarge, shrink and reset the texts of every window at once, on top of the look chosen for
// them. Only the texts grow: every control keeps its place and size, and a box whose text no
// longer fits scrolls.

#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace zorvik::ui {

// The zoom steps, in percent of the chosen text size.
constexpr int kZoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
constexpr int kZoomNormal = 100;

// The next step above a zoom (the largest stays), and the next step below it (the smallest
// stays). A zoom between two steps goes to the nearer step in that direction.
int zoomStepUp(int percent);
int zoomStepDown(int percent);

// The point size a text of `points` takes at a zoom.
double zoomedPoints(double points, int percent);

// What the zoom shows on screen and tells a screen reader: "Текст 150 %".
QString zoomText(int percent);

// The one zoom of the program, shared by every window.
class TextZoom : public QObject
{
    Q_OBJECT
  public:
    static TextZoom &instance();

    int percent() const { return m_percent; }
    void setPercent(int percent);
    void stepUp() { setPercent(zoomStepUp(m_percent)); }
    void stepDown() { setPercent(zoomStepDown(m_percent)); }
    void reset() { setPercent(kZoomNormal); }

  signals:
    void changed(int percent);

  private:
    using QObject::QObject;
    int m_percent = kZoomNormal;
};

// Gives a window the zoom keys (Ctrl+Plus, Ctrl+=, Ctrl+Minus, Ctrl+0; Ctrl with the wheel over a
// text that follows the zoom), and a short display of the zoom over its top edge, spoken to a
// screen reader, whenever the keys are used in it.
void addZoomKeys(QWidget *window);

// A control whose text follows the zoom: its font size is the size chosen for it times the zoom.
// A font the program gives the control later (a new look, a size chosen in a list) is the new
// chosen font, and the zoom goes on applying on top of it.
void followZoom(QWidget *control);

// A label whose text follows the zoom and whose box grows with it: the label keeps the place it
// was last given, and where its grown text needs more room than the box it was given, the box
// grows right and down to show the text whole, drawn over what lies beside it.
void followZoomGrowing(QLabel *label);

// A control's font as chosen, without the zoom and the window's fit (its font itself when
// neither applies).
QFont unzoomedFont(const QWidget *control);

// Makes a window's texts shrink with it (textfit.h): whenever the window is smaller than
// `design`, the window's font and every font given to one of its controls are drawn at their
// chosen size times the window's fit, the zoom on top for a text that follows it. Called once the
// window's controls are built; a font a control is given later is its new chosen size.
void fitTexts(QWidget *window, const QSize &design);

// Takes the fit again for the window's present size (its resize does that by itself; a window not
// yet shown gets no resize event).
void updateTextFit(QWidget *window);

// The fit a window's texts are drawn at now (1 for a window whose texts do not fit).
double textFitOf(const QWidget *window);

} // namespace zorvik::ui
