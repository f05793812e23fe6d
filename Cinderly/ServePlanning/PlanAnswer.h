#pragma once

// What the plan card says about a plan being edited: when its first phase starts, when the food
// is served, about how long it takes in all, and where each phase lies on its lane.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokeEnums.h"
#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>
#include <QtCore/qvariant.h>

namespace cinderly {

struct PlanAnswer
{
    // One phase's place on the lane, as fractions of the plan's span.
    struct Lane
    {
        QString name;
        double from = 0;
        double to = 0;

        bool operator==(const Lane &) const = default;
    };

    bool empty = true;
    QString capText;
    QString bigTime;
    QString smallLine;
    QString serveLabel;
    // Under the lane's left end: the start without a zone name.
    QString laneStart;
    QString spokenSummary;
    // The instant the big time shows, for its transition.
    std::int64_t startMs = 0;
    QList<Lane> lanes;

    static PlanAnswer make(const QList<SmokePhase> &phases, ScheduleAnchor anchor, Date anchorAt,
                           const QTimeZone &zone, bool startsNow, Date now,
                           const QTimeZone &viewerZone = QTimeZone::systemTimeZone(),
                           const QLocale &locale = QLocale());

    // For the card in QML: every field by its name, the lanes as a list of maps.
    QVariantMap toVariant() const;

    bool operator==(const PlanAnswer &) const = default;
};

// Whole hours from three hours on, quarter hours below, halves away from zero; seconds.
double roundedTotal(double seconds);

} // namespace cinderly
