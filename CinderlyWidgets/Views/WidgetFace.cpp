/*
 * Builds the texts and choices of one face in the constructor, for one moment and one zone. A face
 * never ages by itself: to show a later time, a new one must be made. The reading rows are the
 * exception, built on each call because they depend on the caller's limit.
 */
#include "CinderlyWidgets/Views/WidgetFace.h"

#include "Cinderly/DesignSystem/StatusBadgeLook.h"
#include "CinderlyWidgets/GlanceGeometry.h"
#include "CinderlyWidgets/WidgetTexts.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qvariantmap.h>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

WidgetFace::WidgetFace(const SmokerSnapshot &smoker, TemperatureUnit unit, const std::optional<QList<MarkPreset>> &quickMarks,
                       Date now, const QTimeZone &zone)
    : m_valid(true), m_smoker(smoker), m_unit(unit)
{
    // The device's name shows only beside a cook's title; the header that shows it asks for it.
    const HeaderLine header = headerLine(smoker, true);
    m_title = header.title;
    m_device = header.device;

    // The header shows an alarm instead of the badge; a smoker not recording has none.
    m_hasBadge = !smoker.alarmTitle && smoker.state != CookState::notMonitoring;
    // The look is filled in even when m_hasBadge is false, so a view has to ask hasBadge before it
    // shows any of it.
    const StatusBadgeLook badge = StatusBadgeLook::of(smoker.state);
    m_badgeText = badge.label;
    m_badgeSymbol = badge.symbol;
    m_badgeTone = badge.tone;

    const HeroText hero = heroText(smoker, unit, now, zone);
    m_heroFeaturesProbe = hero.featuresProbe;
    m_heroCaption = hero.caption;
    m_heroValue = hero.value;
    m_heroDetail = hero.detail;
    m_heroAccessibleName = hero.accessibilityLabel;

    const AgeLine age = ageLine(smoker, now, zone);
    m_ageText = age.text;
    m_ageSymbol = age.symbol;
    // The namespace is spelled out because the plain name would find the member getter
    // setpointText, which takes no arguments.
    m_setpointText = widgets::setpointText(smoker, unit);
    m_setpointAccessibleName = setpointAccessibilityLabel(smoker, unit);

    for (const MarkPreset preset : quickMarkList(quickMarks, smoker.hasOnSmokerMark)) {
        // The kind is the preset's raw value; SmokerWidgetModel::addQuickNote takes such a string
        // and looks up the preset.
        m_quickMarks.append(QVariantMap{
            {u"kind"_s, platform::json::rawValue(preset)}, {u"label"_s, label(preset)}, {u"symbol"_s, symbol(preset)}});
    }
}

// Differs from hasChart, which looks at the stored points alone: this one asks for a recording
// state and a probe to feature, so either can be true without the other.
bool WidgetFace::hasSparkline() const
{
    return monitoring() && featuredProbe(m_smoker.probes).has_value();
}

QVariantList WidgetFace::readings(int limit) const
{
    QVariantList rows;
    for (const ReadingRow &row : readingRows(m_smoker, m_unit, limit)) {
        // Probe index 0 is a real probe, so a view must compare with -1 to find the grill, not
        // test for zero.
        rows.append(QVariantMap{{u"probeIndex"_s, row.probeIndex ? int(*row.probeIndex) : -1},
                                {u"name"_s, row.name},
                                {u"value"_s, row.value},
                                {u"accessibleName"_s, row.accessibilityLabel}});
    }
    return rows;
}

} // namespace cinderly::widgets

#include "moc_WidgetFace.cpp"
