#include "colour.h"

namespace zorvik::ui {
namespace {

QPalette::ColorRole roleOfSystemColour(int index)
{
    switch (index) {
    case 4:  // menu
    case 15: // button face
    case 22: // 3d light
        return QPalette::Button;
    case 5: // window background
        return QPalette::Base;
    case 7:  // menu text
    case 18: // button text
        return QPalette::ButtonText;
    case 8: // window text
        return QPalette::Text;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlight text
        return QPalette::HighlightedText;
    case 16: // button shadow
        return QPalette::Mid;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 20: // button highlight
        return QPalette::Light;
    case 21: // 3d dark shadow
        return QPalette::Shadow;
    case 23: // tooltip text
        return QPalette::ToolTipText;
    case 24: // tooltip background
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

} // namespace

QColor toQColor(std::int32_t value, const QPalette &palette)
{
    if (isSystemColour(value))
        return palette.color(QPalette::Active, roleOfSystemColour(value & 0xFF));
    return QColor(value & 255, (value >> 8) & 255, (value >> 16) & 255);
}

std::int32_t fromQColor(const QColor &colour)
{
    return rgbValue(colour.red(), colour.green(), colour.blue());
}

} // namespace zorvik::ui
