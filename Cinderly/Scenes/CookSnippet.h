#pragma once

// The small card beside the check-a-smoke answer: the smoker's state, its grill and setpoint, and
// up to two probes with their targets, all in the snapshot's unit. Every text is chosen here; the
// view (CookSnippetView.qml) only shows it.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/DesignSystem/StatusBadgeLook.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qlist.h>
#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

struct CookSnippetProbe
{
    Q_GADGET
    QML_VALUE_TYPE(cookSnippetProbe)
    // The series colour of the probe's index.
    Q_PROPERTY(int series MEMBER series)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString valueText MEMBER valueText)
    // "→ 203°"; empty for a probe without a target.
    Q_PROPERTY(QString targetText MEMBER targetText)

public:
    int series = 0;
    QString name;
    QString valueText;
    QString targetText;

    bool operator==(const CookSnippetProbe &) const = default;
};

struct CookSnippet
{
    Q_GADGET
    QML_VALUE_TYPE(cookSnippet)
    Q_PROPERTY(cinderly::StatusBadgeLook state MEMBER state)
    Q_PROPERTY(QString grillText MEMBER grillText)
    // Stale, offline and stopped smokers show their grill in the secondary style.
    Q_PROPERTY(bool dimmed MEMBER dimmed)
    // "Set 225°".
    Q_PROPERTY(QString setpointText MEMBER setpointText)
    Q_PROPERTY(QVariantList probes READ probeRows)

public:
    StatusBadgeLook state;
    QString grillText;
    bool dimmed = false;
    QString setpointText;
    // Those with a target first, at most two.
    QList<CookSnippetProbe> probes;

    static CookSnippet of(const SmokerSnapshot &smoker, TemperatureUnit unit);
    QVariantList probeRows() const;

    bool operator==(const CookSnippet &) const = default;
};

} // namespace cinderly
