/*
 * Reads the number at the start of a lesson's list item as a double, rounds or truncates it to a
 * whole number, and writes numbers back as text with a leading blank or as a short decimal;
 * versionText builds on shortDecimal.
 */
#include "numtext.h"

#include <cfenv>
#include <cmath>

namespace zorvik::ui {

double leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    double value = 0.0;
    bool fraction = false;
    double scale = 0.1;
    // Digits before the point build the whole part; after the first point each digit adds its
    // weight, so "1.25" gives 1 + 0.2 + 0.05, and a second point ends the number ("3.1.4" -> 3.1).
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (fraction) {
                value += (c - u'0') * scale;
                scale /= 10.0;
            } else {
                value = value * 10.0 + (c - u'0');
            }
        } else if (c == u'.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

std::int64_t roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even by default.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::int64_t leadingWhole(QStringView text)
{
    return roundHalfEven(leadingNumber(text));
}

std::int64_t leadingTruncated(QStringView text)
{
    return static_cast<std::int64_t>(std::trunc(leadingNumber(text)));
}

QString leadingBlank(std::int64_t value)
{
    const QString digits = QString::number(value);
    return value >= 0 ? QLatin1Char(' ') + digits : digits;
}

QString shortDecimal(double value)
{
    QString s = QString::number(value, 'f', 4);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A small negative such as -0.00001 prints as "-0.0000" and trims to "-0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

QString versionText(double hundredths)
{
    const double value = hundredths / 100.0;
    QString digits = shortDecimal(std::fabs(value));
    if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);
    // A value that rounds to zero, such as -0.004 hundredths, gets the blank rather than a minus.
    if (value < 0 && digits != QLatin1String("0")) return QLatin1Char('-') + digits;
    return QLatin1Char(' ') + digits;
}

} // namespace zorvik::ui
