/*
 * Holds the store's smokes in one map keyed by id and answers the questions asked about them. The
 * writing methods put the new map in place first and announce the change afterwards, while the
 * reading methods hand out copies. Status and start are worked out from each smoke at the time of
 * asking, through smokeStatus and smokeStartDate, so no sorted list has to be kept in step with
 * the map. A reload only starts the service's listing and records a failure, since the listing's
 * task carries no smokes back.
 */
#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NameOrder.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>
#include <vector>

namespace cinderly {

namespace {

// A list entry brings the list's fields up to date without dropping the loaded detail.
Smoke mergedListItem(const Smoke &stored, const Smoke &listed)
{
    // Starting from the stored copy keeps what is not assigned below, such as the phases, the
    // finish time and isLoaded.
    Smoke merged = stored;
    merged.title = listed.title;
    merged.rating = listed.rating;
    merged.serverStatus = listed.serverStatus;
    merged.headline = listed.headline;
    merged.coverPhotoID = listed.coverPhotoID;
    merged.coverSize = listed.coverSize;
    merged.photoCount = listed.photoCount;
    merged.noteCount = listed.noteCount;
    merged.summary = listed.summary;
    // An entry without devices leaves the stored ones alone. Otherwise the entry decides which
    // devices there are, and a stored device it lacks is dropped.
    if (!listed.devices.isEmpty()) {
        // The list does not carry the phases a device starts and stops with; the detail does.
        merged.devices = listed.devices;
        for (SmokeDevice &device : merged.devices) {
            if (const SmokeDevice *known = stored.device(device.id)) {
                device.startPhaseID = known->startPhaseID;
                device.stopPhaseID = known->stopPhaseID;
            }
        }
    }
    return merged;
}

// A device without a smoker never matches, because an empty optional equals no id.
bool usesSmoker(const Smoke &smoke, const QString &smokerID, bool recordingOnly)
{
    return std::any_of(smoke.devices.cbegin(), smoke.devices.cend(), [&](const SmokeDevice &device) {
        return device.smokerID == smokerID && (!recordingOnly || device.state == DeviceState::recording);
    });
}

// The hash visits smokes in no fixed order; ties go to the smaller id so every answer is the same
// each time.
QList<Smoke> smokesWithStatus(const FleetStore::SmokeMap &smokes, SmokeStatus status, bool soonestFirst)
{
    struct Keyed
    {
        Date start;
        // Points into the caller's map, which stays unchanged until the copies are made below.
        const Smoke *smoke;
    };
    // Each start is worked out once, before sorting.
    std::vector<Keyed> keyed;
    for (const Smoke &smoke : smokes) {
        if (smokeStatus(smoke) == status)
            keyed.push_back({smokeStartDate(smoke), &smoke});
    }
    // Ids are the map's keys, so two entries never compare equal and an unstable sort is enough.
    std::sort(keyed.begin(), keyed.end(), [soonestFirst](const Keyed &a, const Keyed &b) {
        if (a.start != b.start)
            return soonestFirst ? a.start < b.start : a.start > b.start;
        return a.smoke->id < b.smoke->id;
    });
    QList<Smoke> sorted;
    sorted.reserve(qsizetype(keyed.size()));
    for (const Keyed &each : keyed)
        sorted.append(*each.smoke);
    return sorted;
}

} // namespace

void FleetStore::mergeSmokes(QList<Smoke> listed, bool replacingAll)
{
    // Starting empty drops every smoke the list lacks; starting from the store keeps them.
    SmokeMap merged = replacingAll ? SmokeMap() : m_smokes;
    for (const Smoke &item : listed) {
        // Against the store as it was: two entries of one id in a list do not merge into each other.
        const auto stored = m_smokes.constFind(item.id);
        // Loaded detail survives even when replacing all, since it is looked up in m_smokes and
        // not in the new map. If an id is listed twice, the later entry wins.
        if (stored != m_smokes.cend() && stored->isLoaded)
            merged.insert(item.id, mergedListItem(*stored, item));
        else
            merged.insert(item.id, item);
    }
    setSmokes(std::move(merged));
    setSmokesLoaded(true);
    changed();
}

// Replaces the whole smoke without merging, so a smoke passed in without its detail loses the
// stored detail.
void FleetStore::apply(const Smoke &smoke)
{
    // The map changes before the signals, so a directly connected slot already reads the new
    // smoke.
    m_smokes.insert(smoke.id, smoke);
    Q_EMIT smokeChanged(smoke.id);
    Q_EMIT smokesChanged();
    changed();
}

void FleetStore::removeSmoke(const QString &id)
{
    m_smokes.remove(id);
    Q_EMIT smokeChanged(id);
    Q_EMIT smokesChanged();
    changed();
}

std::optional<Smoke> FleetStore::smoke(const QString &id) const
{
    const auto found = m_smokes.constFind(id);
    if (found == m_smokes.cend())
        return std::nullopt;
    return *found;
}

std::optional<Smoke> FleetStore::smokeForCook(const QString &cookID) const
{
    const Smoke *first = nullptr;
    for (const Smoke &smoke : m_smokes) {
        if (smoke.recordsCook(cookID) && (!first || smoke.id < first->id))
            first = &smoke;
    }
    if (!first)
        return std::nullopt;
    return *first;
}

// A smoke recording on the smoker wins over any other; without one, the latest start wins whatever
// the status. With one smoke begun yesterday and one planned for tomorrow, neither recording, the
// planned one is returned.
std::optional<Smoke> FleetStore::currentSmoke(const QString &smokerID) const
{
    const Smoke *recording = nullptr;
    const Smoke *latest = nullptr;
    Date latestStart;
    for (const Smoke &smoke : m_smokes) {
        if (!usesSmoker(smoke, smokerID, false))
            continue;
        if (usesSmoker(smoke, smokerID, true)) {
            if (!recording || smoke.id < recording->id)
                recording = &smoke;
            continue;
        }
        // Once a recording smoke is found, the latest start no longer matters and need not be
        // worked out.
        if (recording)
            continue;
        const Date start = smokeStartDate(smoke);
        if (!latest || start > latestStart || (start == latestStart && smoke.id < latest->id)) {
            latest = &smoke;
            latestStart = start;
        }
    }
    if (recording)
        return *recording;
    if (latest)
        return *latest;
    return std::nullopt;
}

std::optional<Smoke> FleetStore::recordingSmoke(const QString &smokerID) const
{
    // currentSmoke prefers a recording smoke, so if its answer is not recording, none is.
    std::optional<Smoke> current = currentSmoke(smokerID);
    if (current && usesSmoker(*current, smokerID, true))
        return current;
    return std::nullopt;
}

QList<Smoke> FleetStore::upcomingSmokes() const
{
    return smokesWithStatus(m_smokes, SmokeStatus::planned, true);
}

QList<Smoke> FleetStore::activeSmokes() const
{
    return smokesWithStatus(m_smokes, SmokeStatus::active, false);
}

QList<Smoke> FleetStore::pastSmokes() const
{
    return smokesWithStatus(m_smokes, SmokeStatus::done, false);
}

std::optional<Cook> FleetStore::cook(const SmokeDevice &device) const
{
    if (!device.cookID)
        return std::nullopt;
    return cook(*device.cookID);
}

QList<Smoker> FleetStore::availableSmokers(const std::optional<Smoke> &smoke) const
{
    QSet<QString> used;
    // Smokers already on the smoke are left out whatever state their device is in; without a smoke
    // all are available.
    if (smoke) {
        for (const SmokeDevice &device : smoke->devices) {
            if (device.smokerID)
                used.insert(*device.smokerID);
        }
    }
    QList<Smoker> available;
    for (const Smoker &smoker : m_smokers) {
        if (!used.contains(smoker.id))
            available.append(smoker);
    }
    return sortedByName(std::move(available));
}

std::optional<Smoker> FleetStore::soleSmoker() const
{
    if (m_smokers.size() != 1)
        return std::nullopt;
    return m_smokers.first();
}

platform::Task<std::optional<QString>> FleetStore::reloadSmokes()
{
    QString failure;
    try {
        co_await m_service.listSmokes(true);
        co_return std::nullopt;
    } catch (const platform::CancellationError &) {
        // Caught ahead of the general handler, so that a cancelled reload is not recorded as a
        // load problem.
        throw;
    } catch (...) {
        failure = failureDescription(std::current_exception());
    }
    setLoadProblem(failure);
    // A failed load also counts as loaded; the problem set just before tells the two apart.
    setHasLoaded(true);
    co_return failure;
}

} // namespace cinderly
