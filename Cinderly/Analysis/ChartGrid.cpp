#include "Cinderly/Analysis/ChartGrid.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

constexpr int maximumLines = 7;

} // namespace

double chartGridStride(double low, double high, double step)
{
    const double span = high - low;
    // End by end where the span overflows.
    const auto count = [&](double stride) { return std::isfinite(span) ? span / stride : high / stride - low / stride; };
    if (count(step) <= maximumLines - 1)
        return step;
    double stride = std::max(2.0, std::ceil(count(step) / (maximumLines - 1))) * step;
    // Far out, rounding may leave the count a hair over six.
    if (count(stride) > maximumLines - 1)
        stride = std::max(stride + step, stride * (1 + 0x1p-48));
    return stride;
}

QList<double> chartGridLines(double first, double top, double step)
{
    QList<double> lines;
    if (!(first <= top) || !(step > 0))
        return lines;
    // The last line on the step below the top, so that a range that holds seven keeps them all.
    const double steps = std::floor((top - first) / step);
    const double stride = std::isfinite(steps) ? chartGridStride(first, first + steps * step, step) : chartGridStride(first, top, step);
    // Counted, not stepped: far up, adding a step no longer moves a double.
    for (int index = 0; index < maximumLines; ++index) {
        const double line = first + double(index) * stride;
        if (line > top)
            break;
        lines.append(line);
    }
    return lines;
}

} // namespace cinderly
