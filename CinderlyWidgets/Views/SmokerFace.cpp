/*
 * Swaps in a new face and signals the bound values that differ from the old one, so setting an
 * equal face emits nothing. The whole face is replaced before the first signal, so a slot that
 * reads another of its fields gets the new value too. The rows of readings are kept beside the
 * face and replaced later in the same call, just before their own signal.
 */
#include "CinderlyWidgets/Views/SmokerFace.h"

#include <limits>

namespace cinderly::widgets {

SmokerFace::SmokerFace(QObject *parent) : QObject(parent) {}

void SmokerFace::setFace(const WidgetFace &face)
{
    const WidgetFace old = std::exchange(m_face, face);
    const auto notify = [this, &old](auto read, void (SmokerFace::*changed)()) {
        if ((old.*read)() != (m_face.*read)())
            Q_EMIT(this->*changed)();
    };
    notify(&WidgetFace::valid, &SmokerFace::validChanged);
    notify(&WidgetFace::title, &SmokerFace::titleChanged);
    notify(&WidgetFace::device, &SmokerFace::deviceChanged);
    notify(&WidgetFace::alarmTitle, &SmokerFace::alarmTitleChanged);
    notify(&WidgetFace::hasBadge, &SmokerFace::hasBadgeChanged);
    // Text, symbol and tone share one signal, so a badge that changes in all three is announced
    // once.
    if (old.badgeText() != face.badgeText() || old.badgeSymbol() != face.badgeSymbol() || old.badgeTone() != face.badgeTone())
        Q_EMIT badgeChanged();
    notify(&WidgetFace::live, &SmokerFace::liveChanged);
    notify(&WidgetFace::monitoring, &SmokerFace::monitoringChanged);
    notify(&WidgetFace::dimmed, &SmokerFace::dimmedChanged);
    notify(&WidgetFace::showsControls, &SmokerFace::showsControlsChanged);
    notify(&WidgetFace::heroFeaturesProbe, &SmokerFace::heroFeaturesProbeChanged);
    notify(&WidgetFace::heroCaption, &SmokerFace::heroCaptionChanged);
    notify(&WidgetFace::heroValue, &SmokerFace::heroValueChanged);
    notify(&WidgetFace::heroDetail, &SmokerFace::heroDetailChanged);
    notify(&WidgetFace::heroAccessibleName, &SmokerFace::heroAccessibleNameChanged);
    notify(&WidgetFace::ageText, &SmokerFace::ageTextChanged);
    notify(&WidgetFace::ageSymbol, &SmokerFace::ageSymbolChanged);
    notify(&WidgetFace::setpointText, &SmokerFace::setpointTextChanged);
    notify(&WidgetFace::setpointAccessibleName, &SmokerFace::setpointAccessibleNameChanged);
    notify(&WidgetFace::quickMarks, &SmokerFace::quickMarksChanged);
    notify(&WidgetFace::hasChart, &SmokerFace::hasChartChanged);
    notify(&WidgetFace::hasSparkline, &SmokerFace::hasSparklineChanged);
    // The largest int as the limit keeps the list from being cut; a view does its own cutting.
    if (QVariantList readings = face.readings(std::numeric_limits<int>::max()); readings != m_readings) {
        m_readings = std::move(readings);
        Q_EMIT readingsChanged();
    }
    // When only the clock has moved, smoker and unit stay equal and picture keeps quiet, though
    // the age text inside the face it returns may differ.
    if (old.smoker() != face.smoker() || old.unit() != face.unit())
        Q_EMIT pictureChanged();
}

} // namespace cinderly::widgets

#include "moc_SmokerFace.cpp"
