#include "Cinderly/Domain/SmokerProfile.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "CinderlyModels/Smokers/SetpointSteps.h"

#include <QtCore/qstringlist.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

std::vector<double> SmokerProfile::allowedSetpoints() const
{
    if (setpointList)
        return std::vector<double>(setpointList->cbegin(), setpointList->cend());
    if (!(setpointMin <= setpointMax))
        return {};
    // A step below 1, or not a number, counts as 1.
    const double step = setpointStep >= 1 ? setpointStep : 1;
    std::vector<double> result;
    for (std::size_t i = 0; i < maximumDerivedSetpoints; ++i) {
        // Each term from the start in one rounding, so errors never accumulate along the list.
        const double term = std::fma(double(i), step, setpointMin);
        if (term > setpointMax)
            break;
        // A step below the spacing of doubles at this size adds nothing more.
        if (!result.empty() && !(term > result.back()))
            break;
        result.push_back(term);
    }
    return result;
}

double SmokerProfile::nearestSetpoint(double temperature) const
{
    return models::nearestSetpoint(allowedSetpoints(), temperature);
}

double SmokerProfile::setpoint(double from, std::int64_t steps) const
{
    return models::steppedSetpoint(allowedSetpoints(), from, steps);
}

QString SmokerProfile::summaryLine(TemperatureUnit unit) const
{
    QStringList items;
    items << brand + u' ' + modelCode;
    items << (probes.size() == 1 ? u"1 food probe"_s : QString::number(probes.size()) + u" food probes"_s);
    items << QString::number(displayDegrees(setpointMin, unit).value_or(0)) + u'\u2013'
            + degreesWithUnitText(setpointMax, unit);
    if (hasLight)
        items << u"Light"_s;
    return items.join(u" \u00b7 "_s);
}

} // namespace cinderly
