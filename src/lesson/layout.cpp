#include "layout.h"

namespace zorvik::lesson {

void LayoutRatio::capture(float innerWidth, float innerHeight)
{
    // Every built-in control lies away from the window's edges and has a size, so no ratio
    // divides by zero; a zero coordinate would give an infinite ratio and place at 0.
    for (int row = 0; row < kPlacedRows; ++row) {
        const PlacedControl &c = kPlacedControls[std::size_t(row)];
        m_rows[std::size_t(row)] = {innerWidth / c.left, innerHeight / c.top, innerWidth / c.width,
                                    innerHeight / c.height};
    }
}

QRectF LayoutRatio::place(int row, float innerWidth, float innerHeight) const
{
    const Row &r = m_rows[std::size_t(row)];
    const float left = innerWidth / r[0];
    const float top = innerHeight / r[1];
    const float width = innerWidth / r[2];
    const float height = innerHeight / r[3];
    return QRectF(left, top, width, height);
}

} // namespace zorvik::lesson
