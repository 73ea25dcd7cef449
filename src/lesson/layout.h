#pragma once
// The proportional layout of the lesson window: every placed control keeps the fraction of the
// lesson window's inner width and height that it had at start-up.

#include "content/placement.h"

#include <QRectF>
#include <array>

namespace zorvik::lesson {

using content::kDesignHeight;
using content::kDesignWidth;
using content::kPlacedControls;
using content::kPlacedRows;
using content::Placed;
using content::PlacedControl;

// Row numbers that the tapes use.
constexpr int kRowReadingTape = int(Placed::ReadingTapeTime); // Shape_Lenta(1) is the next row
constexpr int kRowPlanTape = int(Placed::PlanTapeRest);       // Shape_Lenta(3) is the next row

// Layout_Ratio: per row of the table, inner width / left, inner height / top, inner width /
// width, inner height / height, taken at start-up.
class LayoutRatio
{
  public:
    using Row = std::array<float, 4>;

    // Captures every row from the design geometry against an inner size.
    void capture(float innerWidth, float innerHeight);

    float at(int row, int column) const { return m_rows[std::size_t(row)][std::size_t(column)]; }

    // Where a row's control goes for an inner size, in twips.
    QRectF place(int row, float innerWidth, float innerHeight) const;

  private:
    std::array<Row, kPlacedRows> m_rows{};
};

} // namespace zorvik::lesson
