#pragma once

// The temperature grid of every chart: a handful of lines whatever the range, so that one huge
// reading or target leaves an axis that can still be read.

#include <QtCore/qlist.h>

namespace cinderly {

// The grid step over low...high: `step` when at most six of them span it, else the smallest
// multiple of it, from two steps up, of which at most six do. Worked out, not searched for, since
// one wild reading can make the domain any size.
double chartGridStride(double low, double high, double step);

// The lines from `first` up to `top`, `step` apart; where more than seven would fit, seven or
// fewer a chartGridStride apart instead, from the same first line.
QList<double> chartGridLines(double first, double top, double step);

} // namespace cinderly
