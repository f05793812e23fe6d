/*
 * Maps a badge's tone to its palette colours by two parallel switches, which have to be extended
 * together when a tone is added.
 */
#include "Cinderly/DesignSystem/StatusTone.h"

#include "Cinderly/DesignSystem/Palette.h"

namespace cinderly {

const DynamicColor &toneForeground(StatusTone tone)
{
    switch (tone) {
    case StatusTone::Live:
        return Palette::live();
    case StatusTone::Stale:
        return Palette::stale();
    case StatusTone::Info:
        return Palette::info();
    case StatusTone::Neutral:
        return Palette::neutral();
    case StatusTone::Quiet:
        return Palette::platformSecondary();
    case StatusTone::Alarm:
        return Palette::onAlarm();
    }
    // Only a value outside the enumerators gets here; toneFill() answers such a value with no
    // fill.
    return Palette::neutral();
}

std::optional<DynamicColor> toneFill(StatusTone tone)
{
    switch (tone) {
    case StatusTone::Live:
        return Palette::liveFill();
    case StatusTone::Stale:
        return Palette::staleFill();
    case StatusTone::Info:
        return Palette::infoFill();
    case StatusTone::Neutral:
        return Palette::neutralFill();
    case StatusTone::Quiet:
        // An empty optional, not a transparent colour: callers have to check for it before they
        // read the fill.
        return std::nullopt;
    case StatusTone::Alarm:
        return Palette::alarm();
    }
    return std::nullopt;
}

} // namespace cinderly

#include "moc_StatusTone.cpp"
