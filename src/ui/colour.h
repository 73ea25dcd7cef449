#pragma once
// Colour values as the lesson stores them: 32-bit, laid out 0x00BBGGRR (red in the low byte).
// A value with the top byte set refers to a system colour; it is resolved through the palette.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace zorvik::ui {

constexpr std::int32_t rgbValue(int red, int green, int blue)
{
    return (red & 255) | ((green & 255) << 8) | ((blue & 255) << 16);
}

// The system colour "window text", as a reference value.
constexpr std::int32_t kWindowTextColour = std::int32_t(0x80000008u);

constexpr bool isSystemColour(std::int32_t value)
{
    return (std::uint32_t(value) & 0xFF000000u) != 0;
}

// The colour a value shows as: plain values directly, references through the palette.
QColor toQColor(std::int32_t value, const QPalette &palette = QPalette());

// A plain colour value for a QColor (alpha dropped).
std::int32_t fromQColor(const QColor &colour);

} // namespace zorvik::ui
