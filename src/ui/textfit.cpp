/*
 * Works out how far a window's texts shrink: the smaller of the shown-to-design width and height
 * ratios, never above 1 nor below kSmallestTextFit; text sizes then scale by zoom and fit.
 */
#include "textfit.h"

#include <algorithm>

namespace zorvik::ui {

double textFit(const QSize &shown, const QSize &design)
{
    double fit = 1.0;
    // A side that is zero or negative in either size is skipped, so it cannot shrink the fit or
    // divide by zero.
    if (design.width() > 0 && shown.width() > 0)
        fit = std::min(fit, double(shown.width()) / design.width());
    if (design.height() > 0 && shown.height() > 0)
        fit = std::min(fit, double(shown.height()) / design.height());
    return std::max(fit, kSmallestTextFit);
}

double shownPoints(double points, int zoomPercent, double fit)
{
    // For example, 12 points at a zoom of 150 and a fit of 0.75 give 12 × 1.5 × 0.75 = 13.5
    // points.
    return points * zoomPercent / 100.0 * fit;
}

} // namespace zorvik::ui
