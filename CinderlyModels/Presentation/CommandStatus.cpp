/*
 * Turns the state of a grill command into one progress line: a step and its sentence. The
 * constructor maps the command's state, and for refused or expired commands its detail code too,
 * while willSend covers a change that has no command yet. The static symbol, tone and clearDelay
 * methods depend on the step alone, so a caller can look them up from any finished line. A new
 * step needs a decision in each of those three, because their final returns accept whatever isn't
 * listed.
 */
#include "CinderlyModels/Presentation/CommandStatus.h"

namespace cinderly::models {

namespace {

QString commandEllipsis()
{
    return QStringLiteral("\u2026");
}

} // namespace

// Each state that is handled sets both step and text and returns. Pending and unrecognized states
// leave the switch and read as still sending.
CommandStatus::CommandStatus(const Command &command, const QString &target, const std::optional<QString> &reported,
                             const CinderlyFormatter &formatter)
{
    switch (command.state) {
    case CommandState::acknowledged:
        step = Step::sent;
        text = QStringLiteral("Sent \u00b7 waiting for the grill to show ") + target;
        return;
    case CommandState::confirmed:
        step = Step::confirmed;
        // Without a settling time, the line shows when the command was created.
        text = QStringLiteral("Confirmed ") + target + QStringLiteral(" at ") + formatter.timeText(command.settledAt.value_or(command.createdAt));
        return;
    case CommandState::rejected:
        // A superseded command arrives as a rejection but isn't worded as one: a newer change took
        // its place, so it gets its own step with the info tone instead of the alarm tone.
        if (command.detailCode == CommandDetailCode::superseded) {
            step = Step::replaced;
            text = QStringLiteral("Replaced");
        } else {
            step = Step::notSent;
            text = QStringLiteral("Not sent: ") + rejectionText(command.detailCode, command.detail, target);
        }
        return;
    case CommandState::timedOut:
        // When the cook stopped, the timeout is shown as not sent, in the same words a rejection
        // with that code would give. Other timeouts leave the outcome open.
        if (command.detailCode == CommandDetailCode::cookStopped) {
            step = Step::notSent;
            text = QStringLiteral("Not sent: recording stopped.");
        } else {
            step = Step::notConfirmed;
            text = QStringLiteral("Not confirmed after 90 seconds.");
            // The grill's own value is added only here, where the outcome is in doubt, and only
            // when it is known.
            if (reported)
                text += QStringLiteral(" The grill reports ") + *reported + u'.';
        }
        return;
    case CommandState::pending:
    case CommandState::unrecognized:
        break;
    }
    step = Step::sending;
    text = QStringLiteral("Sending ") + target + commandEllipsis();
}

CommandStatus CommandStatus::willSend(const QString &target)
{
    return {Step::willSend, QStringLiteral("Will send ") + target + commandEllipsis()};
}

// Looks for a reason in three steps: the fixed words of a known code, then the command's own
// detail text, then a general sentence naming the target. A known code therefore hides the detail
// text. With no known code and no detail, a target of "225°" gives "the grill doesn't accept
// 225°."
QString CommandStatus::rejectionText(const std::optional<CommandDetailCode> &detailCode, const std::optional<QString> &detail,
                                     const QString &target)
{
    // Holds the addresses of the codes, so the codes are read when compared, not when the table is
    // built. The sentences continue text that ends in a colon, which is why ordinary words start
    // in lower case.
    static const std::pair<const CommandDetailCode *, const char16_t *> fixed[] = {
        {&CommandDetailCode::grillOff, u"the grill is off. Turn it on at the grill to change this."},
        {&CommandDetailCode::noPassword, u"Cinderly needs the grill password. Add it in the smoker's settings."},
        {&CommandDetailCode::passwordRejected, u"the grill didn't accept its saved password. Update it in the smoker's settings."},
        {&CommandDetailCode::noConnection, u"Cinderly can't reach the grill right now. Nothing was sent."},
        {&CommandDetailCode::vendorError, u"the grill returned an error. Nothing changed."},
        {&CommandDetailCode::rateLimited, u"too many changes. Wait a minute and try again."},
        {&CommandDetailCode::adapterDisabled, u"Pit Boss grills are temporarily unavailable. Nothing was sent."},
        {&CommandDetailCode::cookStopped, u"recording stopped."},
    };
    if (detailCode) {
        for (const auto &[code, words] : fixed) {
            if (*detailCode == *code)
                return QString::fromUtf16(words);
        }
    }
    if (detail)
        return *detail;
    return QStringLiteral("the grill doesn't accept ") + target + u'.';
}

QString CommandStatus::symbol(Step step)
{
    switch (step) {
    case Step::willSend:
        return QStringLiteral("pencil");
    case Step::sending:
        return QStringLiteral("arrow.up.circle");
    case Step::sent:
        return QStringLiteral("paperplane");
    case Step::confirmed:
        return QStringLiteral("checkmark.circle.fill");
    case Step::notConfirmed:
        return QStringLiteral("questionmark.circle");
    case Step::notSent:
        return QStringLiteral("xmark.octagon.fill");
    case Step::replaced:
        break;
    }
    // Reached for a replaced command.
    return QStringLiteral("arrow.uturn.backward.circle");
}

StatusTone CommandStatus::tone(Step step)
{
    switch (step) {
    case Step::confirmed:
        return StatusTone::live;
    case Step::notConfirmed:
        return StatusTone::stale;
    case Step::notSent:
        return StatusTone::alarm;
    // Covers steps still under way and replaced commands, none of which ask for attention.
    default:
        return StatusTone::info;
    }
}

// An unconfirmed command has no delay although nothing more may happen to it, so its warning stays
// up. Steps still under way have none either, since the next state replaces them.
std::optional<std::chrono::seconds> CommandStatus::clearDelay(Step step)
{
    if (step == Step::confirmed || step == Step::notSent || step == Step::replaced)
        return std::chrono::seconds(10);
    return std::nullopt;
}

} // namespace cinderly::models
