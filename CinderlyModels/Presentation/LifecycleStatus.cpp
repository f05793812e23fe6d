/*
 * Works out what a smoker's card says about its cook: badge, chips, age line, end time, notice and
 * which controls may be used. The LifecycleStatus constructor does this in one pass, starting with
 * the case of no cook and then going by the cook's state; most states finish inside the switch,
 * and live is what remains after it. Small helpers decide whether the grill is off and when it was
 * last heard from, so the states agree on both. The title, symbol and tone functions read their
 * values from the cardLook tables.
 */
#include "CinderlyModels/Presentation/LifecycleStatus.h"

#include "CinderlyModels/Presentation/Rounding.h"
#include "CinderlyModels/Presentation/ServerClock.h"

namespace cinderly::models {

namespace {

// Holds pointers to string literals, which live as long as the program, so a look can be returned
// by value without owning its text.
struct CardLook
{
    const char16_t *title;
    const char16_t *symbol;
    StatusTone tone;
};

CardLook cardLook(LifecycleBadge badge)
{
    switch (badge) {
    case LifecycleBadge::notMonitoring:
        return {u"Not monitoring", u"moon.zzz", StatusTone::neutral};
    case LifecycleBadge::waiting:
        return {u"Waiting", u"hourglass", StatusTone::neutral};
    case LifecycleBadge::live:
        return {u"Live", u"dot.radiowaves.left.and.right", StatusTone::live};
    case LifecycleBadge::stale:
        return {u"Stale", u"clock.badge.exclamationmark", StatusTone::stale};
    case LifecycleBadge::offline:
        return {u"Offline", u"wifi.slash", StatusTone::neutral};
    case LifecycleBadge::stopped:
        break;
    }
    return {u"Stopped", u"stop.circle", StatusTone::neutral};
}

// Any chip other than grillOff gets the look of another app, so a new chip needs its own case
// here.
CardLook cardLook(LifecycleChip chip)
{
    if (chip == LifecycleChip::grillOff)
        return {u"Grill off", u"power", StatusTone::neutral};
    return {u"Another app", u"app.connected.to.app.below.fill", StatusTone::stale};
}

// The grill counts as off only when a reading says so; an unknown power state does not.
bool grillIsOff(const std::optional<Reading> &latest)
{
    return latest && latest->state.power == false;
}

// The time kept with the cook comes before the receipt time of the latest reading. The result is
// empty when neither exists, and each caller chooses its own fallback.
std::optional<Timestamp> cardLastSeen(const Cook &cook, const std::optional<Reading> &latest)
{
    if (cook.lastReadingAt)
        return cook.lastReadingAt;
    if (latest)
        return latest->receivedAt;
    return std::nullopt;
}

// Takes the earlier instant first, the reverse of the duration call it wraps. The result can be
// negative when the first instant lies ahead, so callers limit it before showing it.
std::int64_t cardSpanMs(Timestamp from, Timestamp to)
{
    return to.duration(from).count();
}

} // namespace

QString title(LifecycleBadge badge) { return QString::fromUtf16(cardLook(badge).title); }
QString symbol(LifecycleBadge badge) { return QString::fromUtf16(cardLook(badge).symbol); }
StatusTone tone(LifecycleBadge badge) { return cardLook(badge).tone; }
QString title(LifecycleChip chip) { return QString::fromUtf16(cardLook(chip).title); }
QString symbol(LifecycleChip chip) { return QString::fromUtf16(cardLook(chip).symbol); }
StatusTone tone(LifecycleChip chip) { return cardLook(chip).tone; }

LifecycleStatus::LifecycleStatus(const std::optional<Cook> &cook, const std::optional<Reading> &latest, Timestamp now,
                                 const std::optional<QString> &lastCookTitle, Timestamp lastCookAt,
                                 const std::optional<QString> &stoppedBy, const CinderlyFormatter &formatter)
{
    if (!cook) {
        badge = LifecycleBadge::notMonitoring;
        // The time of the last cook is read only when its title is present, so it has no meaning
        // without one.
        ageLine = lastCookTitle ? QStringLiteral("Last cook: ") + *lastCookTitle + QStringLiteral(", ") + formatter.dateText(lastCookAt) : QStringLiteral("No cooks yet");
        commands = setpointControls = CommandAvailability::hidden();
        return;
    }

    // Set ahead of the switch for every state that has a cook. The stopped state has to remove it
    // again.
    endsLine = QStringLiteral("Ends ") + formatter.timeText(cook->autoStopAt);
    showsNumbers = true;
    switch (cook->state) {
    case CookState::waiting: {
        badge = LifecycleBadge::waiting;
        ageLine = QStringLiteral("Monitoring since ") + formatter.timeText(cook->startedAt) + QStringLiteral(" \u00b7 no reading yet");
        const std::int64_t elapsed = cardSpanMs(cook->startedAt, now);
        // Exactly at the limit, the wording already changes to the one that names the minutes
        // passed and the stopping time.
        if (elapsed < CookTimings::firstReadingWait.count())
            notice = QStringLiteral("Waiting for the grill's first reading. Turn the grill on, or check that it's connected to Wi-Fi.");
        else
            notice = QStringLiteral("No reading after ") + QString::number(wholeMinutes(elapsed))
                     + QStringLiteral(" minutes. Check that the grill is on and connected to Wi-Fi. Cinderly stops this cook at ")
                     + formatter.timeText(cook->startedAt.advanced(CookTimings::silenceStop)) + QStringLiteral(" if nothing arrives.");
        commands = setpointControls = CommandAvailability::hidden();
        return;
    }
    case CookState::stale: {
        badge = LifecycleBadge::stale;
        // Falls back to the cook's start, so the line always has a time to show and to count from.
        const Timestamp seen = cardLastSeen(*cook, latest).value_or(cook->startedAt);
        // A reading stamped ahead of the service's clock is as new as can be: no negative minutes.
        const QString minutes = QString::number(std::max<std::int64_t>(0, wholeMinutes(cardSpanMs(seen, now))));
        ageLine = QStringLiteral("No reading for ") + minutes + QStringLiteral(" min \u00b7 values as of ") + formatter.timeText(seen);
        // Only a caution: sending stays possible here, unlike in the offline state, which disables
        // the controls. The same minutes text is used as in the age line, so the two can't differ.
        commands = setpointControls = CommandAvailability::caution(
            QStringLiteral("The grill hasn't reported for ") + minutes + QStringLiteral(" minutes. Cinderly checks that it's on before sending."));
        // Shown as a chip without a notice; the explanation of the other app appears only in the
        // live state.
        if (cook->streamState == StreamState::contested)
            chips.push_back(LifecycleChip::anotherApp);
        dimsNumbers = true;
        return;
    }
    case CookState::offline: {
        badge = LifecycleBadge::offline;
        const Timestamp seen = cardLastSeen(*cook, latest).value_or(cook->startedAt);
        // Can span hours, so it uses the hour and minute form: 125 minutes reads "2 h 5 min". The
        // stale line above writes a bare count of minutes.
        ageLine = QStringLiteral("Offline for ") + CinderlyFormatter::minutesText(clampedMinutes(cardSpanMs(seen, now))) + QStringLiteral(" \u00b7 last reading ")
                  + formatter.timeText(seen);
        commands = setpointControls = CommandAvailability::disabled(QStringLiteral("Controls return when the grill reports again."));
        dimsNumbers = true;
        return;
    }
    case CookState::stopped: {
        badge = LifecycleBadge::stopped;
        // Without a recorded stop time, the current time stands in for it in both the clock time
        // and the cooking time.
        const Timestamp end = cook->stoppedAt.value_or(now);
        ageLine = QStringLiteral("Stopped at ") + formatter.timeText(end) + QStringLiteral(" \u00b7 cooked ")
                  + CinderlyFormatter::minutesText(clampedMinutes(cardSpanMs(cook->startedAt, end)));
        notice = stopReasonText(*cook, latest, stoppedBy);
        // A stopped cook has no end ahead of it, so the line set before the switch is taken away.
        endsLine.reset();
        commands = setpointControls = CommandAvailability::hidden();
        dimsNumbers = true;
        return;
    }
    case CookState::live:
    case CookState::unrecognized:
        break;
    }

    // Live, and any state this build does not know.
    badge = LifecycleBadge::live;
    // Both conditions can hold at once. Both chips then appear, with the grill-off chip first, but
    // there is room for one notice and the grill being off wins.
    const bool off = grillIsOff(latest);
    const bool contested = cook->streamState == StreamState::contested;
    if (off)
        chips.push_back(LifecycleChip::grillOff);
    if (contested)
        chips.push_back(LifecycleChip::anotherApp);
    if (off)
        notice = QStringLiteral("The grill reports it's off. If the cook is done, stop monitoring to save it now. "
                                "Cinderly stops it if the grill stays quiet for 30 minutes.");
    else if (contested)
        notice = QStringLiteral("Another app is connected to this grill. The grill sends readings to one app at a time, so "
                                "Cinderly may miss some. It reconnects automatically. Close the other app to keep this cook complete.");
    // A grill that is off blocks only the setpoint controls; the other commands stay available.
    setpointControls = off ? CommandAvailability::disabled(QStringLiteral("Turn the grill on to change this.")) : CommandAvailability::available();
    commands = CommandAvailability::available();
    const std::optional<Timestamp> seen = cardLastSeen(*cook, latest);
    // Unlike the stale and offline states, this one doesn't fall back to the start: a cook with no
    // known reading shows the placeholder. A reading stamped ahead of now gives "0 s", because
    // durationText treats negative spans as zero. A reading 42 seconds old in a cook begun 65
    // minutes ago gives "Updated 42 s ago · cooking 1 h 5 min".
    const QString age = seen ? CinderlyFormatter::durationText(now.duration(*seen)) : CinderlyFormatter::placeholder.toString();
    ageLine = QStringLiteral("Updated ") + age + QStringLiteral(" ago \u00b7 cooking ") + CinderlyFormatter::minutesText(clampedMinutes(cardSpanMs(cook->startedAt, now)));
}

// Empty when no reason is recorded, and also for a deleted account or an unrecognized reason, so
// the card then shows no notice.
std::optional<QString> LifecycleStatus::stopReasonText(const Cook &cook, const std::optional<Reading> &latest,
                                                       const std::optional<QString> &stoppedBy)
{
    if (!cook.stopReason)
        return std::nullopt;
    switch (*cook.stopReason) {
    case CookStopReason::person:
        // Without a name, the text takes the reader to be the person who stopped the cook.
        return stoppedBy ? *stoppedBy + QStringLiteral(" stopped this cook.") : QStringLiteral("You stopped this cook.");
    case CookStopReason::autoStop:
        return QStringLiteral("Stopped after ") + QString::number(cook.autoStopHours) + QStringLiteral(" hours, the auto-stop you chose.");
    case CookStopReason::smartStop:
        // One stop reason covers two cases, and the latest reading tells them apart: a grill last
        // reported as off, or one that simply went silent.
        return grillIsOff(latest) ? QStringLiteral("Stopped because the grill turned off and stayed quiet for 30 minutes.")
                                  : QStringLiteral("Stopped because no reading arrived for 3 hours.");
    case CookStopReason::smokerRemoved:
        return QStringLiteral("Stopped when the smoker was removed.");
    case CookStopReason::accountDeleted:
    case CookStopReason::unrecognized:
        break;
    }
    return std::nullopt;
}

size_t qHash(const LifecycleStatus &status, size_t seed)
{
    // The number of chips goes in before the chips themselves, which marks where the list ends.
    seed = qHashMulti(seed, int(status.badge), status.chips.size());
    for (LifecycleChip chip : status.chips)
        seed = qHashMulti(seed, int(chip));
    // Whether an optional text is present is hashed next to its value, since a missing text and an
    // empty one are not equal but would otherwise give the same input.
    seed = qHashMulti(seed, status.ageLine, status.endsLine.has_value(), status.endsLine.value_or(QString()), status.notice.has_value(),
                      status.notice.value_or(QString()), status.dimsNumbers, status.showsNumbers);
    // The hash of the commands becomes the seed for the setpoint controls, so both count and
    // swapping them changes the input.
    return qHash(status.setpointControls, qHash(status.commands, seed));
}

} // namespace cinderly::models
