/*
 * Turns a device's state into words in two layers. `DeviceStatusText::forDevice` picks the
 * sentence, short state, symbol and tone from the device, and for a recording device from its cook
 * too. `DeviceChipText::forDevice` starts from that result and derives the chip's detail and
 * spoken label. Neither changes its inputs or keeps anything between calls.
 */
#include "Cinderly/Library/DeviceStatusText.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

using Tone = DeviceStatusText::Tone;

// Raises the first letter only, so "starts at Wrap" becomes "Starts at Wrap". The check keeps
// empty text from being indexed.
QString capitalized(QString word)
{
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

// One word serves both forms: for a device named Probe, "stale" gives the sentence "Probe · stale"
// and the state "Stale".
DeviceStatusText named(const SmokeDevice &device, const QString &word, const QString &symbol, Tone tone)
{
    return {device.name + u" · "_s + word, capitalized(word), symbol, tone, std::nullopt};
}

DeviceStatusText failed(QString text, QString state)
{
    return {std::move(text), std::move(state), u"exclamationmark.triangle"_s, Tone::stale, u"Try Again"_s};
}

} // namespace

DeviceStatusText DeviceStatusText::forDevice(const SmokeDevice &device, const Smoke &smoke, const Cook *cook,
                                             const BusySmokeTitle &busySmokeTitle)
{
    switch (device.state) {
    case DeviceState::recording:
        // A device can be recording before its cook is at hand, which reads the same as a cook
        // that is waiting.
        if (!cook)
            return named(device, u"waiting for data"_s, u"hourglass"_s, Tone::neutral);
        switch (cook->state) {
        case CookState::offline:
            return named(device, u"offline"_s, u"wifi.slash"_s, Tone::neutral);
        case CookState::stale:
            return named(device, u"stale"_s, u"clock.badge.exclamationmark"_s, Tone::stale);
        case CookState::waiting:
            return named(device, u"waiting for data"_s, u"hourglass"_s, Tone::neutral);
        case CookState::stopped:
            return named(device, u"stopped"_s, u"stop.circle"_s, Tone::neutral);
        case CookState::notMonitoring:
            return named(device, u"not recording"_s, u"moon.zzz"_s, Tone::quiet);
        // Leaves the inner switch for the "Live" result below it; the other cook states have
        // returned by then.
        case CookState::live:
            break;
        }
        return {device.name + u" · Live"_s, u"Live"_s, u"dot.radiowaves.left.and.right"_s, Tone::live, std::nullopt};
    case DeviceState::stopped:
        return named(device, u"stopped"_s, u"stop.circle"_s, Tone::neutral);
    case DeviceState::failed:
        if (device.issue == u"smoker_busy") {
            // The callback may be empty, and calling an empty `std::function` throws, hence the
            // test. Without a title the wording falls back to "another smoke".
            const std::optional<QString> title = busySmokeTitle ? busySmokeTitle(device.smokerID.value_or(QString())) : std::nullopt;
            if (title)
                return failed(device.name + u" is recording for "_s + *title, u"Recording for "_s + *title);
            return failed(device.name + u" is recording for another smoke"_s, u"Recording for another smoke"_s);
        }
        if (device.issue == u"limit_reached")
            return failed(u"3 smokers are already recording"_s, u"3 smokers are already recording"_s);
        return failed(device.name + u" isn't available"_s, u"Not available"_s);
    case DeviceState::scheduled:
        if (device.startPhaseID) {
            // A phase id the smoke does not know falls through to "starts with the smoke".
            if (const SmokePhase *phase = smoke.phase(*device.startPhaseID))
                return named(device, u"starts at "_s + phase->name, u"clock"_s, Tone::info);
        }
        return named(device, u"starts with the smoke"_s, u"clock"_s, Tone::info);
    case DeviceState::unknown:
        break;
    }
    return {device.name + u" · "_s + device.kindLabel, device.kindLabel, device.kind == u"smoker" ? u"flame"_s : u"sensor"_s,
            Tone::neutral, std::nullopt};
}

DeviceChipText DeviceChipText::forDevice(const SmokeDevice &device, const Smoke &smoke, const Cook *cook,
                                         const DeviceStatusText::BusySmokeTitle &busySmokeTitle, bool compact)
{
    DeviceChipText chip{DeviceStatusText::forDevice(device, smoke, cook, busySmokeTitle), {}, {}};
    if (device.state == DeviceState::stopped) {
        // The device's own times come first and the cook's fill in for a missing one. If either
        // end is still unknown, no span is given and the detail falls back to the state.
        const std::optional<Date> start = device.startedAt ? device.startedAt
                                          : cook           ? std::optional<Date>(cook->startedAt)
                                                           : std::nullopt;
        const std::optional<Date> end = device.stoppedAt ? device.stoppedAt : cook ? cook->stoppedAt : std::nullopt;
        if (start && end)
            chip.detail = u"recorded "_s + SmokeTimeText::forSmoke(smoke).recordedSpan(*start, *end);
    }
    if (chip.detail.isEmpty()) {
        chip.detail = chip.status.state;
        // The state is written to stand alone, so its first letter is lowered to follow the
        // device's name; "Live" keeps its capital. This must precede the test below, which looks
        // for a lower-case "starts at ".
        if (chip.status.tone != Tone::live && !chip.detail.isEmpty())
            chip.detail[0] = chip.detail[0].toLower();
        // Seven characters are "starts " with its space, so "starts at Wrap" becomes "at Wrap".
        // "starts with the smoke" does not match and stays whole.
        if (compact && chip.detail.startsWith(u"starts at "_s))
            chip.detail.remove(0, 7);
    }
    // Joined last, so the spoken label carries the final detail, shortened form included.
    chip.accessibleLabel = QStringList{device.name, device.kindLabel, chip.detail}.join(u", "_s);
    return chip;
}

} // namespace cinderly
