#pragma once
// Numbers kept as decimal text in the lesson's lists, and the few ways they are written back.

#include <QString>
#include <QStringView>
#include <cstdint>

namespace zorvik::ui {

// Reads the number at the start of a text: leading blanks skipped, an optional sign, digits
// with an optional decimal point, up to the first other character. No number reads as 0.
double leadingNumber(QStringView text);

// Nearest whole number, a value exactly halfway going to the even neighbour.
std::int64_t roundHalfEven(double value);

// leadingNumber() followed by roundHalfEven(), the usual way a stored item becomes an integer.
std::int64_t leadingWhole(QStringView text);

// The whole part of leadingNumber() (truncated toward zero).
std::int64_t leadingTruncated(QStringView text);

// A number written with one blank before a non-negative value ("96" -> " 96", -3 -> "-3").
QString leadingBlank(std::int64_t value);

// value / 100 as the caption shows it: leading blank for a non-negative value, a point as
// decimal separator, no zero before the point between -1 and 1, no trailing zeros.
// 96 -> " .96", 150 -> " 1.5", 300 -> " 3", -5 -> "-.05".
QString versionText(double hundredths);

// A decimal number with up to four decimals and no trailing zeros ("12", "11.25").
QString shortDecimal(double value);

} // namespace zorvik::ui
