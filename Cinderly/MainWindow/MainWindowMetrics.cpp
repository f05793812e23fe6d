/*
 * Sizes parts of the welcome view in proportion to its height.
 */
#include "Cinderly/MainWindow/MainWindowMetrics.h"

#include <algorithm>

namespace cinderly {

qreal MainWindowMetrics::welcomeCurveHeight(qreal viewHeight)
{
    // A height of 800 gives 272; 1300 would give 442 and is held at 420.
    return std::min(0.34 * viewHeight, 420.0);
}

qreal MainWindowMetrics::welcomeBottomSpace(qreal viewHeight)
{
    return 0.12 * viewHeight;
}

} // namespace cinderly

#include "moc_MainWindowMetrics.cpp"
