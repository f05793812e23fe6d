#pragma once

// The text rules of the Ember pieces, kept out of QML so that tests can read them.

#include <QtCore/qrect.h>
#include <QtCore/qstring.h>

#include <vector>

namespace cinderly {

// "45 min", "2 h", "2 h 05": plain digits, never localised.
QString shortDurationText(double seconds);

// How an EmberDuration lays out a number of seconds at a numeral size.
struct EmberDurationParts
{
    long long hours = 0;
    long long minutes = 0;
    bool showsHours = false;
    bool showsMinutes = true;
    double unitSize = 0;
    double spacing = 0;
    double hoursPadding = 0;

    bool operator==(const EmberDurationParts &) const = default;
};

EmberDurationParts emberDurationParts(double seconds, double size);

// The dashes of a dashed legend swatch of that width: 4 wide, 3 apart, the last one cut.
std::vector<QRectF> swatchDashes(qreal width, qreal height);

} // namespace cinderly
