/*
 * Holds the design table of the placed controls and looks up the rectangle of a row in twips.
 */
#include "placement.h"

namespace zorvik::content {

// The rows must stay in the order of the Placed enum, because designRect indexes the array by the
// enum's value. A missing initializer would leave a row zeroed, with a null name.
const std::array<PlacedControl, kPlacedRows> kPlacedControls = {{
    {false, "Text_U(0)", 1150, 160, 10000, 900},
    {false, "Text_U(1)", 1845, 2505, 9360, 4305},
    {true, "Text_Un(0)", 480, 6150, 11050, 1500},
    {true, "Text_Un(1)", 3820, 1000, 7700, 1605},
    {true, "Text_Un(2)", 1680, 2650, 9850, 1035},
    {true, "Text_Un(3)", 480, 4245, 11055, 1890},
    {true, "Text_Un(4)", 1680, 3720, 9850, 450},
    {false, "Label_U(0)", 100, 1200, 735, 420},
    {false, "Label_U(1)", 360, 7200, 11000, 355},
    {false, "Label_U(2)", 11400, 495, 1195, 5000},
    {false, "Label_U(3)", 100, 165, 735, 420},
    {true, "Chasownik_Label(0)", 480, 3750, 1095, 375},
    {false, "Picture_Ur(0)", 150, 2520, 1545, 2160},
    {true, "Picture_Un(0)", 480, 50, 3300, 2580},
    {false, "List_Ur(0)", 1150, 1200, 10000, 1200},
    {true, "List_Un(0)", 3820, 50, 7700, 915},
    {true, "List_Un(1)", 480, 2650, 1125, 915},
    {false, "Shape_Lenta(0)", 11500, 495, 195, 5000},
    {false, "Shape_Lenta(1)", 11500, 5500, 195, 15},
    {false, "Shape_Lenta(2)", 360, 7200, 11000, 195},
    {false, "Shape_Lenta(3)", 360, 7200, 15, 195},
}};

QRectF designRect(Placed row)
{
    // Placed::Clock has the value 11, so it reads Chasownik_Label(0) and gives QRectF(480, 3750,
    // 1095, 375).
    return kPlacedControls[std::size_t(row)].design();
}

} // namespace zorvik::content
