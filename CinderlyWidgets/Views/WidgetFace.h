/*
 * Holds a copy of one smoker together with the texts derived from it, so a face stays usable after
 * the snapshot it came from is gone. Getters either return a text stored by the constructor or
 * work out a simple answer from the copied smoker on each call. Nothing sets a single field from
 * outside; a change means assigning a whole new face. SmokerFace does that, and compares old and
 * new to find what to signal.
 */
#pragma once

// One smoker as the widget's views read it: every text and choice made in C++ from the snapshot's
// smoker at the entry's moment, as a value QML binds to (`property widgetFace face`). The painted
// chart and sparkline read the smoker itself from it.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/DesignSystem/StatusTone.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly::widgets {

class WidgetFace
{
    // A gadget has no signals, which is why the properties are CONSTANT; notification is left to
    // SmokerFace.
    Q_GADGET
    QML_VALUE_TYPE(widgetFace)

    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(QString smokerID READ smokerID CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString device READ device CONSTANT)
    Q_PROPERTY(QString alarmTitle READ alarmTitle CONSTANT)
    Q_PROPERTY(bool hasBadge READ hasBadge CONSTANT)
    Q_PROPERTY(QString badgeText READ badgeText CONSTANT)
    Q_PROPERTY(QString badgeSymbol READ badgeSymbol CONSTANT)
    Q_PROPERTY(cinderly::StatusToneType::StatusTone badgeTone READ badgeTone CONSTANT)
    Q_PROPERTY(bool live READ live CONSTANT)
    Q_PROPERTY(bool offline READ offline CONSTANT)
    Q_PROPERTY(bool monitoring READ monitoring CONSTANT)
    Q_PROPERTY(bool dimmed READ dimmed CONSTANT)
    Q_PROPERTY(bool showsControls READ showsControls CONSTANT)
    Q_PROPERTY(bool heroFeaturesProbe READ heroFeaturesProbe CONSTANT)
    Q_PROPERTY(QString heroCaption READ heroCaption CONSTANT)
    Q_PROPERTY(QString heroValue READ heroValue CONSTANT)
    Q_PROPERTY(QString heroDetail READ heroDetail CONSTANT)
    Q_PROPERTY(QString heroAccessibleName READ heroAccessibleName CONSTANT)
    Q_PROPERTY(QString ageText READ ageText CONSTANT)
    Q_PROPERTY(QString ageSymbol READ ageSymbol CONSTANT)
    Q_PROPERTY(QString setpointText READ setpointText CONSTANT)
    Q_PROPERTY(QString setpointAccessibleName READ setpointAccessibleName CONSTANT)
    // {kind, label, symbol} of each quick note the buttons offer.
    Q_PROPERTY(QVariantList quickMarks READ quickMarks CONSTANT)
    Q_PROPERTY(bool hasChart READ hasChart CONSTANT)
    Q_PROPERTY(bool hasSparkline READ hasSparkline CONSTANT)

public:
    // Stands for having no smoker: valid() is false and the stored texts are empty.
    // SmokerWidgetModel sets such a face when an entry has no smoker, and checks valid() before it
    // sends a button's request.
    WidgetFace() = default;
    // Both now and zone go into the hero and age texts, so the same smoker can give different
    // faces at different moments.
    WidgetFace(const SmokerSnapshot &smoker, TemperatureUnit unit, const std::optional<QList<MarkPreset>> &quickMarks,
               Date now, const QTimeZone &zone = QTimeZone::systemTimeZone());

    bool valid() const { return m_valid; }
    QString smokerID() const { return m_smoker.id; }
    QString title() const { return m_title; }
    QString device() const { return m_device; }
    // No alarm reads as an empty string. The badge is decided by whether the optional is set, not
    // by this text.
    QString alarmTitle() const { return m_smoker.alarmTitle.value_or(QString()); }
    bool hasBadge() const { return m_hasBadge; }
    QString badgeText() const { return m_badgeText; }
    QString badgeSymbol() const { return m_badgeSymbol; }
    StatusTone badgeTone() const { return m_badgeTone; }
    bool live() const { return m_smoker.state == CookState::live; }
    // Not the opposite of live: a smoker that is not being monitored, for one, is neither.
    // SmokerFace has no property for this or for smokerID, but both can be read through its
    // picture.
    bool offline() const { return m_smoker.state == CookState::offline; }
    bool monitoring() const { return isMonitoring(m_smoker.state); }
    bool dimmed() const { return showsDimmed(m_smoker.state); }
    // Wider than live, since a stale smoker keeps its controls too.
    bool showsControls() const { return m_smoker.isLiveOrStale(); }
    bool heroFeaturesProbe() const { return m_heroFeaturesProbe; }
    QString heroCaption() const { return m_heroCaption; }
    QString heroValue() const { return m_heroValue; }
    QString heroDetail() const { return m_heroDetail; }
    QString heroAccessibleName() const { return m_heroAccessibleName; }
    QString ageText() const { return m_ageText; }
    QString ageSymbol() const { return m_ageSymbol; }
    QString setpointText() const { return m_setpointText; }
    QString setpointAccessibleName() const { return m_setpointAccessibleName; }
    QVariantList quickMarks() const { return m_quickMarks; }
    bool hasChart() const { return !m_smoker.sparkline.isEmpty(); }
    // The featured probe's sparkline: a probe to feature while recording.
    bool hasSparkline() const;

    // {probeIndex (-1 for the grill), name, value, accessibleName}: up to `limit` other probes, then
    // the grill; none for a smoker without probes.
    Q_INVOKABLE QVariantList readings(int limit) const;

    // A reference into this face, valid no longer than the face itself; copy the smoker to keep
    // it.
    const SmokerSnapshot &smoker() const { return m_smoker; }
    TemperatureUnit unit() const { return m_unit; }

    // Compares all fields, the smoker's data included, so two faces that read the same on screen
    // can still be unequal. A new field joins the comparison by itself, but SmokerFace::setFace
    // needs its own line to signal it.
    bool operator==(const WidgetFace &) const = default;

private:
    // Becomes true only in the constructor that takes a smoker.
    bool m_valid = false;
    // The getters for state, alarm and chart read this directly, so they cannot drift from the
    // smoker.
    SmokerSnapshot m_smoker;
    // Just a starting value for a default face; the other constructor overwrites it with the unit
    // it is given.
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    QString m_title;
    QString m_device;
    bool m_hasBadge = false;
    QString m_badgeText;
    QString m_badgeSymbol;
    StatusTone m_badgeTone = StatusTone::Neutral;
    bool m_heroFeaturesProbe = false;
    QString m_heroCaption;
    QString m_heroValue;
    QString m_heroDetail;
    QString m_heroAccessibleName;
    // Fixed at the moment the face was made; this is the part that goes out of date first while
    // the smoker's data stays the same.
    QString m_ageText;
    QString m_ageSymbol;
    QString m_setpointText;
    QString m_setpointAccessibleName;
    QVariantList m_quickMarks;
};

} // namespace cinderly::widgets
