#pragma once

// The temperature grid of the smoke, live and widget charts: every line of a grill's range up to
// 500 °F or 260 °C and a little above, and past that a dozen or so, so that one huge reading or
// target leaves an axis that can still be read.

#include <QtCore/qlist.h>

namespace cinderly {

// Steps of the grid that span a chart's range before it is thinned: 50 °F steps from 100 °F reach
// 700 °F, 20 °C steps from 40 °C reach 280 °C.
inline constexpr int chartGridSteps = 12;

// The grid step over low...high: `step` when at most `maximumSteps` of them span it, else the
// smallest multiple of it, from two steps up, of which at most `maximumSteps` do. Worked out, not
// searched for, since one wild reading can make the domain any size.
double chartGridStride(double low, double high, double step, int maximumSteps = chartGridSteps);

// The lines from `first` up to `top`, `step` apart; where more than chartGridSteps + 1 would fit,
// that many or fewer a chartGridStride apart instead, from the same first line. Far up, where a
// stride no longer moves a double, a line is given once.
QList<double> chartGridLines(double first, double top, double step);

// The lines, in rising order, whose labels fit: from the bottom up, each at least `labelHeight`
// above the last one labelled, where `y` gives a line's height on the drawing (growing
// downwards). Every line is drawn; where large text or a short plot sets them closer than a label
// is tall, fewer are labelled rather than labels run into each other.
template<class Y>
QList<double> labelledGridLines(const QList<double> &lines, double labelHeight, Y y)
{
    QList<double> labelled;
    double lastY = 0;
    for (const double line : lines) {
        const double at = y(line);
        if (labelled.isEmpty() || lastY - at >= labelHeight) {
            labelled.append(line);
            lastY = at;
        }
    }
    return labelled;
}

} // namespace cinderly
