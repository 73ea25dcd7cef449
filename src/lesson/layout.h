#pragma once
// The proportional layout of the lesson window: every placed control keeps the fraction of the
// lesson window's inner width and height that it had at start-up.

#include <QRectF>
#include <QString>
#include <array>

namespace zorvik::lesson {

// The lesson window's inner area as designed, in twips.
constexpr float kDesignWidth = 11880.0f;
constexpr float kDesignHeight = 8190.0f;

struct PlacedControl
{
    bool inTasksWindow;
    const char *name;               // objectName of the control
    float left, top, width, height; // design geometry in twips
};

constexpr int kPlacedRows = 21;

// The placed controls in layout-row order (lesson window and tasks window alike).
extern const std::array<PlacedControl, kPlacedRows> kPlacedControls;

// Row numbers that the tapes use.
constexpr int kRowReadingTape = 17; // Shape_Lenta(0); Shape_Lenta(1) is the next row
constexpr int kRowPlanTape = 19;    // Shape_Lenta(2); Shape_Lenta(3) is the next row

// Layout_Ratio: per row, inner width / left, inner height / top, inner width / width,
// inner height / height, taken at start-up. Rows 21..70 are not used.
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
    std::array<Row, 71> m_rows{};
};

} // namespace zorvik::lesson
