#pragma once

// The small picture beside a running smoke's texts, as the smoke card and the tray's rows draw it:
// the lead probe's curve, the lanes of its phases so far, or the symbol of its food.

#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Library/NowFacts.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>

namespace cinderly {

struct NowThumb
{
    // "curve", "lanes" or "symbol", as the views name them.
    QString kind;
    // Milliseconds since 1970 against the probe's value.
    QList<QPointF> points;
    // The picture's time axis: the curve's span with a margin, or the lanes' first start to last end.
    Date start{};
    Date end{};
    Date now{};
    QList<LaneSegment> lane;
    bool dimmed = false;
    QString symbol;

    static NowThumb of(const NowFacts &facts);
};

} // namespace cinderly
