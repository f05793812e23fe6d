/*
 * Carries the widget snapshot to and from its file in the shared folder, and picks out of a
 * snapshot what a reader shows. load() finds the folder, reads the file and decodes it, and a
 * failure at one of these stages ends in empty(). The selection methods touch no file: smoker()
 * without an id goes to defaultSmoker(), which ranks the smokers that activeSmokers() lets
 * through.
 */
#include "Cinderly/Domain/SharedSnapshot.h"

#include "Cinderly/Domain/SharedContainer.h"
#include "Platform/Json/Errors.h"
#include "Platform/PrivateFiles.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qlocale.h>
#include <QtCore/qloggingcategory.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

Q_LOGGING_CATEGORY(lcSnapshot, "cinderly.snapshot")

const QString snapshotFileName = u"snapshot.json"_s;
constexpr platform::StoreFileLimit snapshotFile{SharedSnapshot::largestFileBytes};

SharedSnapshot makeEmptySnapshot()
{
    SharedSnapshot snapshot;
    snapshot.generatedAt = distantPast;
    // Only the US system selects Fahrenheit; a locale with British imperial units gets Celsius.
    snapshot.unit = QLocale().measurementSystem() == QLocale::ImperialUSSystem ? TemperatureUnit::fahrenheit
                                                                                : TemperatureUnit::celsius;
    return snapshot;
}

} // namespace

// The pointer leads into `probes`, so it holds only while this snapshot lives and that list is
// unchanged.
const ProbeSnapshot *SmokerSnapshot::focusProbe() const
{
    const ProbeSnapshot *closest = nullptr;
    for (const ProbeSnapshot &probe : probes) {
        // The distance counts in both directions: a probe at 208 with target 203 is 5 away and
        // beats one at 190 with target 203, which is 13 away.
        if (!probe.value || !probe.target)
            continue;
        // Strictly closer only, so the earlier probe wins a tie.
        if (!closest || std::abs(*probe.target - *probe.value) < std::abs(*closest->target - *closest->value))
            closest = &probe;
    }
    if (closest)
        return closest;
    const auto withValue = std::find_if(probes.cbegin(), probes.cend(), [](const ProbeSnapshot &p) { return p.value.has_value(); });
    if (withValue != probes.cend())
        return &*withValue;
    return probes.isEmpty() ? nullptr : &probes.front();
}

QList<ProbeSnapshot> SmokerSnapshot::shownProbes() const
{
    // Two passes keep the file order within each group: from A without a target, then B and C with
    // one, the result is B, C.
    QList<ProbeSnapshot> ordered;
    std::copy_if(probes.cbegin(), probes.cend(), std::back_inserter(ordered), [](const ProbeSnapshot &p) { return p.target.has_value(); });
    std::copy_if(probes.cbegin(), probes.cend(), std::back_inserter(ordered), [](const ProbeSnapshot &p) { return !p.target.has_value(); });
    if (ordered.size() > 2)
        ordered.resize(2);
    return ordered;
}

const SharedSnapshot &SharedSnapshot::empty()
{
    // Made on first use, with the locale of that moment; a function-local static is safe when
    // threads ask at once.
    static const SharedSnapshot snapshot = makeEmptySnapshot();
    return snapshot;
}

SharedSnapshot SharedSnapshot::load()
{
    // Reading prepares the folder too, so a load may create it or set aside what stands in its
    // place.
    const std::optional<QString> container = usableSharedContainer();
    if (!container)
        return empty();
    // A damaged or missing file reads as the empty snapshot, without a word: the widget then shows
    // nobody signed in until the application writes again.
    const platform::PrivateFileRead file = snapshotFile.read(*container + u'/' + snapshotFileName);
    if (file.status != platform::PrivateFileRead::Status::read)
        return empty();
    try {
        return decoded(file.bytes);
    } catch (const platform::json::DecodeError &) {
        return empty();
    }
}

platform::FileWriteResult SharedSnapshot::write() const
{
    QByteArray bytes;
    try {
        // Encoding comes before the folder is looked for, so a snapshot that cannot be encoded
        // leaves the folder and the old file untouched.
        bytes = encoded();
    } catch (const platform::json::EncodeError &error) {
        qCWarning(lcSnapshot) << "the widget snapshot was not written:" << error.what();
        return platform::FileWriteResult{QFileDevice::WriteError, QString::fromUtf8(error.what()), 0};
    }
    const std::optional<QString> container = usableSharedContainer();
    if (!container)
        return platform::FileWriteResult{QFileDevice::OpenError, u"there is no shared folder"_s, 0};
    const platform::FileWriteResult written = snapshotFile.write(*container + u'/' + snapshotFileName, bytes);
    if (!written)
        qCWarning(lcSnapshot).noquote() << "the widget snapshot was not written:" << tessel::logSafeText(written.errorString);
    return written;
}

QList<SmokerSnapshot> SharedSnapshot::activeSmokers() const
{
    QList<SmokerSnapshot> active;
    std::copy_if(smokers.cbegin(), smokers.cend(), std::back_inserter(active),
                 [](const SmokerSnapshot &smoker) { return isMonitoring(smoker.state); });
    return active;
}

std::optional<SmokerSnapshot> SharedSnapshot::defaultSmoker() const
{
    QList<SmokerSnapshot> candidates = activeSmokers();
    // The sort is stable, so smokers equal in alarm, state rank and start stay in file order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const SmokerSnapshot &a, const SmokerSnapshot &b) {
        // An alarm outweighs the state: an offline smoker with an alarm title comes before a live
        // one without.
        if (a.alarmTitle.has_value() != b.alarmTitle.has_value())
            return a.alarmTitle.has_value();
        if (stateRank(a.state) != stateRank(b.state))
            return stateRank(a.state) < stateRank(b.state);
        // A smoker without a start counts as started in the distant past and so falls behind its
        // equals that have a date.
        return a.startedAt.value_or(distantPast) > b.startedAt.value_or(distantPast);
    });
    if (candidates.isEmpty())
        return std::nullopt;
    return candidates.front();
}

std::optional<SmokerSnapshot> SharedSnapshot::smoker(const std::optional<QString> &id) const
{
    if (!id)
        return defaultSmoker();
    const auto found = std::find_if(smokers.cbegin(), smokers.cend(), [&](const SmokerSnapshot &s) { return s.id == *id; });
    // An unknown id gives none and not the default smoker, so that a reader does not show another
    // smoker under the chosen one's place.
    if (found == smokers.cend())
        return std::nullopt;
    return *found;
}

} // namespace cinderly
