/*
 * Turns a command's status into the text, symbol and tone of its line. The text comes from the
 * command itself, while symbol and tone are each chosen from its phase, so a new phase has to be
 * considered in both places.
 */
#include "Cinderly/DesignSystem/CommandStatusLook.h"

#include <variant>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// A visitor with no catch-all overload: a phase type added to the variant without a symbol here
// stops the build.
struct CommandPhaseLook
{
    QString operator()(const CommandPhase::Confirmed &) const { return u"checkmark.circle.fill"_s; }
    QString operator()(const CommandPhase::NotConfirmed &) const { return u"questionmark.circle"_s; }
    QString operator()(const CommandPhase::NotSent &) const { return u"xmark.octagon.fill"_s; }
    QString operator()(const CommandPhase::WillSend &) const { return u"pencil"_s; }
    QString operator()(const CommandPhase::Pending &) const { return u"arrow.up.circle"_s; }
    QString operator()(const CommandPhase::Acknowledged &) const { return u"paperplane"_s; }
    QString operator()(const CommandPhase::Replaced &) const { return u"arrow.uturn.backward.circle"_s; }
};

StatusTone commandPhaseTone(const CommandPhase &phase)
{
    if (phase.is<CommandPhase::Confirmed>())
        return StatusTone::Live;
    if (phase.is<CommandPhase::NotConfirmed>())
        return StatusTone::Stale;
    if (phase.is<CommandPhase::NotSent>())
        return StatusTone::Alarm;
    // Phases still under way, and replaced ones, end here; so would a new phase, with no warning
    // from the compiler.
    return StatusTone::Info;
}

} // namespace

CommandStatusLook CommandStatusLook::of(const CommandStatus &command, TemperatureUnit unit, const QLocale &locale,
                                        const QTimeZone &zone)
{
    return {command.statusLine(unit, locale, zone), std::visit(CommandPhaseLook{}, command.phase.value),
            commandPhaseTone(command.phase)};
}

} // namespace cinderly

#include "moc_CommandStatusLook.cpp"
