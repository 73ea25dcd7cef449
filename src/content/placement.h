#pragma once
// Where the controls of the lesson window and the tasks window stand as designed: one table,
// in twips of the inner area (both windows have the same one). The tasks window places its
// controls from it when it is built; the lesson window's layout keeps every row's fraction of
// the inner area as the windows change size.

#include <QList>
#include <QRectF>
#include <array>

class QWidget;

namespace zorvik::content {

// The inner area as designed, in twips.
constexpr float kDesignWidth = 11880.0f;
constexpr float kDesignHeight = 8190.0f;

// The rows of the table, in its order.
enum class Placed : int {
    TopicBox,         // Text_U(0)
    ContentBox,       // Text_U(1)
    AnswerField,      // Text_Un(0)
    DefinitionField,  // Text_Un(1)
    StatementField,   // Text_Un(2)
    SolutionField,    // Text_Un(3)
    GuidanceField,    // Text_Un(4)
    PlanTitle,        // Label_U(0)
    PlanTapeLabel,    // Label_U(1)
    ReadingTapeLabel, // Label_U(2)
    TopicTitle,       // Label_U(3)
    Clock,            // Chasownik_Label(0)
    LessonPicture,    // Picture_Ur(0)
    Thumbnail,        // Picture_Un(0)
    PlanList,         // List_Ur(0)
    TermList,         // List_Un(0)
    TaskList,         // List_Un(1)
    ReadingTapeTime,  // Shape_Lenta(0)
    ReadingTapeUsed,  // Shape_Lenta(1)
    PlanTapeRest,     // Shape_Lenta(2)
    PlanTapeDone,     // Shape_Lenta(3)
};

constexpr int kPlacedRows = 21;

struct PlacedControl
{
    bool inTasksWindow;
    const char *name;               // objectName of the control
    float left, top, width, height; // design geometry in twips

    QRectF design() const { return QRectF(left, top, width, height); }
};

// The placed controls in row order (lesson window and tasks window alike).
extern const std::array<PlacedControl, kPlacedRows> kPlacedControls;

// The design geometry of a row, in twips.
QRectF designRect(Placed row);

// A control a window hands over to be placed, with its row.
struct PlacedWidget
{
    Placed row;
    QWidget *widget;
};
using PlacedWidgets = QList<PlacedWidget>;

} // namespace zorvik::content
