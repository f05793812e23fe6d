/*
 * Fills a fleet store with made-up smokes and recordings that are computed from one fixed moment,
 * so the same settings give the same data. The constructor and both property setters end in
 * fill(), which builds the maps of smokes and cooks from the current count and notices and hands
 * them to the store. Smokes, their devices and the cooks are tied together by id strings, which
 * have to match across the helpers. The invokable methods read back from that store, except for
 * the list of earlier smokes, which has literal rows of its own.
 */
#include "Cinderly/Library/Gallery/LibraryGalleryFixture.h"

#include "Cinderly/Analysis/CookSummary.h"
#include "Cinderly/Fleet/SmokeValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// 2025-06-15 18:00 UTC, so that the pictures do not change from day to day.
const Date fixtureNow{std::chrono::milliseconds(1'750'010'400'000)};

// Takes hours and stores seconds, so 0.5 becomes 1800. Without `startedAt` the phase has not
// begun.
SmokePhase phase(const QString &id, PhaseKind kind, const QString &name, double hours, std::optional<Date> startedAt = {})
{
    SmokePhase phase;
    phase.id = id;
    phase.kind = kind;
    phase.name = name;
    phase.plannedDuration = hours * 3600;
    phase.startedAt = startedAt;
    return phase;
}

// Builds a one-probe brisket cook with a reading every 20 seconds, both ends included: five hours
// are 18,000 seconds and give 901 readings. Equal start and end give a single reading.
Cook recording(const QString &id, Date start, Date end, CookState state)
{
    Cook cook;
    cook.id = id;
    cook.smokerID = u"smoker-backyard"_s;
    cook.smokerName = u"Backyard"_s;
    cook.title = u"Brisket"_s;
    cook.state = state;
    cook.startedAt = start;
    cook.probeLabels = {u"Probe 1"_s};
    FoodItem brisket;
    brisket.id = id + u"-food"_s;
    brisket.foodType = u"brisket"_s;
    brisket.label = u"Brisket"_s;
    brisket.probeIndex = 0;
    brisket.target = 203;
    cook.foodItems = {brisket};
    // Closer together than the gap at which a curve breaks, as a smoker sends them.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(end - start).count();
    for (qint64 second = 0; second <= seconds; second += 20) {
        Reading reading;
        reading.time = start + std::chrono::seconds(second);
        // Runs from 0 to 1 over the recording. The floor of 1 avoids dividing zero by zero when
        // start equals end, as threeDayRecording() calls it.
        const double progress = double(second) / double(std::max<qint64>(1, seconds));
        reading.grill = 225 + 6 * std::sin(double(second) / 1200.0);
        // Climbs quickly, then flattens: 46 at the start and about 182 at the end, since 1 -
        // exp(-2.4) is about 0.91. It stays short of the 203 target whatever the length.
        reading.probes = {46 + 150 * (1 - std::exp(-2.4 * progress))};
        cook.readings.append(reading);
    }
    return cook;
}

// Three days as the service sends a history that long, a point every ten minutes, with the food's
// weight and its stall.
Cook threeDayRecording(Date start)
{
    // Called only for the common fields; the one reading it makes is thrown away below.
    Cook cook = recording(u"cook-three-days"_s, start, start, CookState::stopped);
    cook.title = u"Three-day pastrami"_s;
    cook.stoppedAt = start + 72h;
    cook.readings = ReadingList();
    // 432 steps of ten minutes are 72 hours, so with both ends there are 433 points and the last
    // falls on `stoppedAt`.
    for (int point = 0; point <= 432; ++point) {
        const double hours = point / 6.0;
        Reading reading;
        reading.time = start + std::chrono::minutes(10 * point);
        reading.grill = 225 + 4 * std::sin(hours / 1.5);
        // Three joined pieces: 40 rising by 6 an hour to 160 at hour 20, flat until hour 30, then
        // easing towards 203 and reaching about 201.7 at hour 72. A change to one piece must keep
        // the joins at 160.
        reading.probes = {hours < 20 ? 40 + 6 * hours : hours < 30 ? 160 : 160 + 43 * (1 - std::exp(-(hours - 30) / 12))};
        cook.readings.append(reading);
    }
    // Ten minutes in milliseconds, the same step as the loop above.
    cook.historyResolutionMs = 600'000;
    cook.historyEnd = start + 72h;
    cook.foodItems.front().weight = 18;
    // Covers the flat stretch of the curve, hours 20 to 30 at 160; the two must be changed
    // together.
    cook.stalls = {Stall{0, start + 20h, 160, start + 30h}};
    return cook;
}

// The id derives from the smoke's, so it is unique only while a smoke has one device.
SmokeDevice device(const QString &smokeID, const QString &cookID, DeviceState state)
{
    SmokeDevice device;
    device.id = smokeID + u"-device"_s;
    device.position = 1;
    device.kind = u"smoker"_s;
    device.name = u"Backyard"_s;
    device.kindLabel = u"Smoker"_s;
    device.smokerID = u"smoker-backyard"_s;
    device.cookID = cookID;
    device.state = state;
    return device;
}

// Sets what the fixture's smokes share; status, anchor and phases are left to the caller.
Smoke baseSmoke(const QString &id, const QString &title, const QString &food)
{
    Smoke smoke;
    smoke.id = id;
    smoke.title = title;
    smoke.foodTypes = {food};
    smoke.canEdit = true;
    smoke.canDelete = true;
    smoke.timeZoneID = u"UTC"_s;
    return smoke;
}

} // namespace

// The members already hold their defaults here, so this first fill() makes three smokes without
// notices. Properties set afterwards fill the store again.
LibraryGalleryFixture::LibraryGalleryFixture(QObject *parent)
    : IdleFleetFixture(fixtureNow, parent)
{
    store()->setNow(fixtureNow);
    fill();
}

LibraryGalleryFixture::~LibraryGalleryFixture() = default;

// The store is refilled before the signal, so a handler already sees the new smokes. Counts below
// three drop from the end: 1 keeps only the planned smoke, and 0 or less leaves none.
void LibraryGalleryFixture::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    fill();
    Q_EMIT countChanged();
}

void LibraryGalleryFixture::setNotices(bool notices)
{
    if (m_notices == notices)
        return;
    m_notices = notices;
    fill();
    Q_EMIT noticesChanged();
}

// Any word other than "planned" or "active" means the finished smoke. The result is an invalid
// QVariant if the store lacks the smoke, as for "active" with a count of 1.
QVariant LibraryGalleryFixture::smoke(const QString &which) const
{
    const QString id = which == u"planned" ? u"fixture-planned"_s : which == u"active" ? u"fixture-active"_s : u"fixture-done"_s;
    const std::optional<Smoke> smoke = store()->smoke(id);
    return smoke ? QVariant::fromValue(SmokeValue(*smoke)) : QVariant();
}

// An id the store doesn't know gives an empty list. The cooks don't depend on `count`, so their
// metrics can be had even with no smokes.
QVariantList LibraryGalleryFixture::metrics(const QString &cookID) const
{
    QVariantList tiles;
    if (const std::optional<Cook> cook = store()->cook(cookID)) {
        for (const CookSummary::Metric &metric : CookSummary::fromCook(*cook).metrics(TemperatureUnit::fahrenheit))
            tiles.append(QVariantMap{{u"label"_s, metric.label}, {u"value"_s, metric.value}, {u"symbol"_s, metric.symbol}});
    }
    return tiles;
}

// Built on the first call and then returned again. The fixture is its QObject parent, so it lives
// as long as the fixture and the QML engine does not take ownership.
PreviousSmokeRowsModel *LibraryGalleryFixture::earlierSmokes()
{
    if (m_earlier)
        return m_earlier;
    PreviousSmoke done;
    done.cookID = u"cook-done"_s;
    done.smokeID = u"fixture-done"_s;
    done.title = u"Whole chicken, cherry wood"_s;
    done.smokerName = u"Backyard"_s;
    // Start, length, title and rating repeat those of "fixture-done" in fill(): three days ago,
    // 4.5 hours, 4 stars. Keep the two in step.
    done.startedAt = fixtureNow - 24h * 3;
    done.duration = 4.5 * 3600;
    done.rating = 4;
    done.weight = 4.5;
    done.weightUnit = u"lb"_s;
    done.timeToTarget = 4 * 3600;
    done.finalTemperature = 182;
    done.notesExcerpt = u"Spatchcocked, dry brined overnight. Skin crisped nicely at the end."_s;
    PreviousSmoke untitled;
    untitled.cookID = u"cook-untitled"_s;
    untitled.startedAt = fixtureNow - 24h * 20;
    untitled.duration = 19 * 3600;
    untitled.stall = 3 * 3600;
    untitled.wrapTemperature = 165;
    untitled.finalTemperature = 203;
    m_earlier = new PreviousSmokeRowsModel(this);
    m_earlier->setStore(store());
    m_earlier->setItems({done, untitled});
    return m_earlier;
}

void LibraryGalleryFixture::fill()
{
    FleetStore::SmokeMap smokes;
    FleetStore::CookMap cooks;

    Smoke planned = baseSmoke(u"fixture-planned"_s, u"Sunday spare ribs"_s, u"spare-ribs"_s);
    planned.isLoaded = true;
    planned.serverStatus = SmokeStatus::planned;
    planned.anchor = ScheduleAnchor::start;
    // The start lies 40 hours ahead and no phase has a `startedAt`; the phases add up to 6.5
    // hours.
    planned.anchorAt = fixtureNow + 40h;
    planned.phases = {phase(u"p1"_s, PhaseKind::preheat, u"Preheat"_s, 0.5), phase(u"p2"_s, PhaseKind::smoke, u"Smoke"_s, 3),
                      phase(u"p3"_s, PhaseKind::tenderize, u"Wrap"_s, 2), phase(u"p4"_s, PhaseKind::rest, u"Rest"_s, 1)};
    SmokeDevice patio = device(planned.id, {}, DeviceState::scheduled);
    patio.name = u"Patio"_s;
    // device() assigned an empty string, which still counts as a value; the reset makes the cook
    // id absent.
    patio.cookID.reset();
    // Must be the id of one of the phases above.
    patio.startPhaseID = u"p2"_s;
    planned.devices = {patio};

    // Preheat began five hours ago and Smoke half an hour later, so 4.5 of its 6 hours have passed
    // at `fixtureNow` and the last two phases are still to come.
    const Date activeStart = fixtureNow - 5h;
    Smoke active = baseSmoke(u"fixture-active"_s, u"Brisket for the crew"_s, u"brisket"_s);
    active.isLoaded = true;
    active.serverStatus = SmokeStatus::active;
    active.anchor = ScheduleAnchor::start;
    active.anchorAt = activeStart;
    active.phases = {phase(u"a1"_s, PhaseKind::preheat, u"Preheat"_s, 0.5, activeStart),
                     phase(u"a2"_s, PhaseKind::smoke, u"Smoke"_s, 6, activeStart + 30min),
                     phase(u"a3"_s, PhaseKind::tenderize, u"Wrap"_s, 3), phase(u"a4"_s, PhaseKind::rest, u"Rest"_s, 1)};
    active.devices = {device(active.id, u"cook-active"_s, DeviceState::recording)};
    // The map key, the cook's own id and the device's `cookID` must be the same string.
    cooks.insert(u"cook-active"_s, recording(u"cook-active"_s, activeStart, fixtureNow, CookState::live));

    const Date doneStart = fixtureNow - 24h * 3;
    Smoke done = baseSmoke(u"fixture-done"_s, u"Whole chicken, cherry wood"_s, u"whole-chicken"_s);
    done.isLoaded = true;
    done.serverStatus = SmokeStatus::done;
    done.anchor = ScheduleAnchor::start;
    done.anchorAt = doneStart;
    done.rating = 4;
    done.noteCount = 3;
    done.photoCount = 2;
    done.phases = {phase(u"d1"_s, PhaseKind::preheat, u"Preheat"_s, 0.5, doneStart),
                   phase(u"d2"_s, PhaseKind::smoke, u"Smoke"_s, 4, doneStart + 30min)};
    // Equals the two planned phases, 0.5 and 4 hours, and the end of the recording below.
    done.finishedAt = doneStart + 4h + 30min;
    DeviceState stopped = DeviceState::stopped;
    done.devices = {device(done.id, u"cook-done"_s, stopped)};
    cooks.insert(u"cook-done"_s, recording(u"cook-done"_s, doneStart, doneStart + 4h + 30min, CookState::stopped));
    // For the comparison alone: an hour's recording beside one of three days.
    Cook hour = recording(u"cook-hour"_s, fixtureNow - 24h * 5, fixtureNow - 24h * 5 + 59min, CookState::stopped);
    hour.stoppedAt = fixtureNow - 24h * 5 + 59min;
    cooks.insert(hour.id, hour);
    cooks.insert(u"cook-three-days"_s, threeDayRecording(fixtureNow - 24h * 9));

    const QList<Smoke> firstThree = {planned, active, done};
    for (int index = 0; index < m_count && index < 3; ++index)
        smokes.insert(firstThree[index].id, firstThree[index]);

    // The rest as the service lists them: a summary, no phases.
    const QStringList foods = {u"brisket"_s, u"pork-butt"_s, u"whole-chicken"_s, u"salmon"_s, u"spare-ribs"_s};
    // Each value cycles with the index. Index 10 is a brisket (10 % 5 = 0) from 14 days ago that
    // took 5 hours (4 + 10 % 9), with rating 4, two notes and one photo.
    for (int index = 3; index < m_count; ++index) {
        const QString food = foods[index % foods.size()];
        Smoke listed = baseSmoke(u"fixture-%1"_s.arg(index), u"Smoke number %1"_s.arg(index), food);
        listed.serverStatus = SmokeStatus::done;
        listed.headline = u"Past smoke · %1 h"_s.arg(4 + index % 9);
        const Date start = fixtureNow - std::chrono::hours(24 * (4 + index));
        listed.anchorAt = start;
        listed.rating = index % 6;
        listed.noteCount = index % 4;
        listed.photoCount = index % 3;
        SmokeSummary summary;
        summary.startAt = start;
        summary.endAt = start + std::chrono::hours(4 + index % 9);
        // The headline, `endAt` and this repeat the same 4 to 12 hours, here in seconds; change
        // all three together.
        summary.duration = double((4 + index % 9) * 3600);
        listed.summary = summary;
        smokes.insert(listed.id, listed);
    }

    // Cooks go in first, so the ids that the smokes' devices name are already there when the
    // smokes arrive.
    store()->setCooks(cooks);
    store()->setSmokes(smokes);
    // LibraryBanners holds back its offline banner until this is true.
    store()->setSmokesLoaded(true);
    store()->setConnection(m_notices ? FleetStore::ClientConnection::offline(fixtureNow - 20min)
                                     : FleetStore::ClientConnection::online());
    // Both notice counts are written in either case, so switching `notices` off clears what
    // switching it on had set.
    store()->setPendingNoteCount(m_notices ? 2 : 0);
    store()->setNewGrillsOnAccount(m_notices ? 1 : 0);
}

} // namespace cinderly

#include "moc_LibraryGalleryFixture.cpp"
