#include "textfit.h"

#include <algorithm>
#include <cmath>

namespace zorvik::ui {

double textFit(const QSize &shown, const QSize &design)
{
    double fit = 1.0;
    if (design.width() > 0 && shown.width() > 0)
        fit = std::min(fit, double(shown.width()) / design.width());
    if (design.height() > 0 && shown.height() > 0)
        fit = std::min(fit, double(shown.height()) / design.height());
    return std::max(fit, kSmallestTextFit);
}

double shownPoints(double points, int zoomPercent, double fit)
{
    return points * zoomPercent / 100.0 * fit;
}

int wholeRowsHeight(int height, int chrome, double lead, double row, double tallest)
{
    if (row <= 0) return height;
    const double room = height - chrome - lead;
    // A row's height in pixels of a scaled font is a fraction: a millionth of a pixel of
    // rounding does not lose a row.
    const int rows = int(std::floor(room / row + 1e-6));
    const double shown = std::max(std::max(rows, 1) * row, tallest);
    return chrome + int(std::ceil(lead + shown - 1e-6));
}

} // namespace zorvik::ui
