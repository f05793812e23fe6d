/*
 * Turns a smoker's snapshot into finished texts and flags for the card, so that the view needs no
 * rules of its own. The shown probes become rows in the order shownProbes() gives, and probeRows()
 * wraps those rows for QML.
 */
#include "Cinderly/Scenes/CookSnippet.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <iterator>

using namespace Qt::StringLiterals;

namespace cinderly {

CookSnippet CookSnippet::of(const SmokerSnapshot &smoker, TemperatureUnit unit)
{
    CookSnippet snippet;
    snippet.state = StatusBadgeLook::of(smoker.state);
    snippet.grillText = degreesText(smoker.grill, unit);
    snippet.dimmed = showsDimmed(smoker.state);
    snippet.setpointText = u"Set "_s + degreesText(smoker.setpoint, unit);
    for (const ProbeSnapshot &probe : smoker.shownProbes()) {
        CookSnippetProbe row;
        // The colour of the index itself, also for one too large for an int.
        row.series = int(probe.index % std::ssize(Palette::seriesColors()));
        row.name = probe.name;
        row.valueText = degreesText(probe.value, unit);
        // The text stays empty without a target, so the arrow never stands alone.
        if (probe.target)
            row.targetText = u"→ "_s + degreesText(probe.target, unit);
        snippet.probes.append(row);
    }
    return snippet;
}

QVariantList CookSnippet::probeRows() const
{
    // QML reads the rows as a list of variants, so each one is wrapped; the typed list remains for
    // comparison in C++.
    QVariantList rows;
    for (const CookSnippetProbe &probe : probes)
        rows.append(QVariant::fromValue(probe));
    return rows;
}

} // namespace cinderly

#include "moc_CookSnippet.cpp"
