#pragma once
// The two progress tapes as the lesson window shows them: the four coloured parts
// (Shape_Lenta(0..3)) and the transparent labels over them (Label_U(1) over the plan tape,
// Label_U(2) over the reading tape), which carry the tapes' tooltips and are their progress bars
// for a screen reader. The arithmetic is in tapes.h; this places its results.

#include "layout.h"
#include "readingmodel.h"
#include "tapes.h"

#include <QRectF>
#include <array>

class QWidget;

namespace zorvik::ui {
class ProgressLabel;
}

namespace zorvik::lesson {

class TapesView
{
  public:
    // Builds the parts and the labels in `inner`, the labels over the parts.
    explicit TapesView(QWidget *inner);

    ui::ProgressLabel *planLabel() const { return m_planLabel; }       // Label_U(1)
    ui::ProgressLabel *readingLabel() const { return m_readingLabel; } // Label_U(2)
    const std::array<QWidget *, 4> &parts() const { return m_parts; }  // Shape_Lenta(0..3)
    const TapeGeometry &geometry() const { return m_tape; }
    // The layout row the start-up stopped at (the plan tape's).
    int row() const { return m_row; }

    // The start-up: the reading tape from the reading state's steps, the plan tape with a step
    // for each plan row, both against the inner size of the window.
    void start(const LayoutRatio &ratio, float innerWidth, float innerHeight,
               const ReadingModel &reading);
    // A chosen row's reading starts over with `steps` steps.
    void restartReading(const LayoutRatio &ratio, float innerHeight, int steps);
    void showReading(bool shown);
    // One second of reading.
    void secondRead();
    // A row's reading time ran out: the plan tape moves a step (hidden when it is switched off).
    void rowCovered(bool planTapeOn, int planCount);
    // The values the tapes show, for a screen reader: rows covered, seconds left.
    void showValues(const ReadingModel &reading);
    // The window's inner size changed: each part's track is placed anew, and the tapes keep
    // the fractions of their tracks they show.
    void place(const LayoutRatio &ratio, float innerWidth, float innerHeight);

  private:
    void showReadingTape();
    void showPlanTape();

    std::array<QWidget *, 4> m_parts{};
    std::array<QRectF, 4> m_twips; // where each part stands now, in twips
    ui::ProgressLabel *m_planLabel = nullptr;
    ui::ProgressLabel *m_readingLabel = nullptr;
    TapeGeometry m_tape;
    int m_row = 0;
};

} // namespace zorvik::lesson
