/*
 * Translates the kind text stored with a mark into enum values, and those into labels and symbol
 * names. Parsing goes through the raw-value tables declared beside the enums, while the switches
 * here hold only what is displayed. A kind that matches neither enum still gets a symbol.
 */
#include "Cinderly/Domain/MarkPreset.h"

using namespace Qt::StringLiterals;

namespace cinderly {

std::optional<MarkPreset> markPreset(QStringView kind)
{
    return platform::json::fromRawValue<MarkPreset>(kind);
}

QString label(MarkPreset preset)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // preset added without a label.
    switch (preset) {
    case MarkPreset::onSmoker: return u"On the smoker"_s;
    case MarkPreset::spritzed: return u"Spritzed"_s;
    case MarkPreset::wrapped: return u"Wrapped"_s;
    case MarkPreset::sauced: return u"Sauced"_s;
    case MarkPreset::flipped: return u"Flipped"_s;
    case MarkPreset::addedPellets: return u"Added pellets"_s;
    case MarkPreset::pulled: return u"Pulled"_s;
    case MarkPreset::resting: return u"Resting"_s;
    // The label is free to differ from the stored kind, which is "served" here; rewording it
    // leaves stored marks readable.
    case MarkPreset::served: return u"Sliced and served"_s;
    case MarkPreset::note: return u"Note"_s;
    }
    // Reached only with a value outside the enumerators; the null string returned also counts as
    // empty.
    return {};
}

QString symbol(MarkPreset preset)
{
    switch (preset) {
    case MarkPreset::onSmoker: return u"flame"_s;
    case MarkPreset::spritzed: return u"drop"_s;
    case MarkPreset::wrapped: return u"shippingbox"_s;
    case MarkPreset::sauced: return u"paintbrush"_s;
    case MarkPreset::flipped: return u"arrow.triangle.2.circlepath"_s;
    case MarkPreset::addedPellets: return u"fuelpump"_s;
    case MarkPreset::pulled: return u"hand.raised"_s;
    case MarkPreset::resting: return u"bed.double"_s;
    case MarkPreset::served: return u"fork.knife"_s;
    case MarkPreset::note: return u"note.text"_s;
    }
    return {};
}

std::optional<AutomaticMark> automaticMarkKind(QStringView kind)
{
    return platform::json::fromRawValue<AutomaticMark>(kind);
}

QString automaticMarkSymbol(AutomaticMark kind)
{
    switch (kind) {
    case AutomaticMark::cookStarted: return u"play"_s;
    case AutomaticMark::setpointChanged: return u"thermometer.medium"_s;
    case AutomaticMark::probeTargetSet: return u"target"_s;
    case AutomaticMark::stallStarted: return u"pause.circle"_s;
    case AutomaticMark::stallEnded: return u"play.circle"_s;
    case AutomaticMark::gap: return u"wifi.slash"_s;
    case AutomaticMark::streamTaken: return u"app.connected.to.app.below.fill"_s;
    case AutomaticMark::alert: return u"bell"_s;
    case AutomaticMark::grillOff: return u"power"_s;
    case AutomaticMark::grillError: return u"exclamationmark.triangle"_s;
    case AutomaticMark::autoStopChanged: return u"alarm"_s;
    case AutomaticMark::unitChanged: return u"thermometer.variable"_s;
    case AutomaticMark::cookStopped: return u"stop.circle"_s;
    }
    return {};
}

QString markKindSymbol(QStringView kind)
{
    // Presets are tried first, then automatic kinds. "wrapped" ends here with "shippingbox";
    // "stall-started" is no preset, so it falls to the second lookup and gives "pause.circle";
    // "Wrapped" matches neither table and gets the bookmark.
    if (const std::optional<MarkPreset> preset = markPreset(kind))
        return symbol(*preset);
    if (const std::optional<AutomaticMark> automatic = automaticMarkKind(kind))
        return automaticMarkSymbol(*automatic);
    return u"bookmark"_s;
}

} // namespace cinderly
