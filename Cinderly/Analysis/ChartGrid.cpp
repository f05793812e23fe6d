#include "Cinderly/Analysis/ChartGrid.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

double chartGridStride(double low, double high, double step, int maximumSteps)
{
    const double span = high - low;
    // End by end where the span overflows.
    const auto count = [&](double stride) { return std::isfinite(span) ? span / stride : high / stride - low / stride; };
    if (count(step) <= maximumSteps)
        return step;
    double stride = std::max(2.0, std::ceil(count(step) / maximumSteps)) * step;
    // Far out, rounding may leave the count a hair over the maximum.
    if (count(stride) > maximumSteps)
        stride = std::max(stride + step, stride * (1 + 0x1p-48));
    return stride;
}

QList<double> chartGridLines(double first, double top, double step)
{
    QList<double> lines;
    if (!(first <= top) || !(step > 0))
        return lines;
    // The last line on the step below the top, so that a range that holds them all keeps them.
    const double steps = std::floor((top - first) / step);
    const double stride = std::isfinite(steps) ? chartGridStride(first, first + steps * step, step) : chartGridStride(first, top, step);
    // Counted, not stepped: far up, adding a step no longer moves a double, and a line that would
    // land on the one before is the same line.
    for (int index = 0; index <= chartGridSteps; ++index) {
        const double line = first + double(index) * stride;
        if (line > top)
            break;
        if (!lines.isEmpty() && !(line > lines.last()))
            continue;
        lines.append(line);
    }
    return lines;
}

} // namespace cinderly
