/*
 * Fills a store with made-up smokers, recordings and smokes in different states, from planned and
 * running to finished and overdue. The constructor reads the store's clock once and derives the
 * times from it, so recordings, phases, notes and devices line up. It loads smokers and cooks
 * first, then merges the smokes, whose devices refer to them by id. Small builders supply shared
 * defaults, and the constructor overrides what a case needs. cachePhotos then works from the
 * filled store and gives the photos in its notes generated pictures.
 */
#include "Cinderly/SmokeDetail/Gallery/SmokeDetailFixture.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// The planned length is stored in seconds, so 30min becomes 1800. Without a start time the phase
// counts as not yet begun.
SmokePhase fixturePhase(const QString &id, PhaseKind kind, const QString &name, std::chrono::minutes planned,
                        std::optional<Date> startedAt = std::nullopt)
{
    SmokePhase phase;
    phase.id = id;
    phase.kind = kind;
    phase.name = name;
    phase.plannedDuration = double(std::chrono::duration_cast<std::chrono::seconds>(planned).count());
    phase.startedAt = startedAt;
    return phase;
}

// Only the weight varies. The id is the same on each call, so a smoke here holds no more than one
// of these.
FoodItem brisket(double pounds)
{
    FoodItem food;
    food.id = u"food-brisket"_s;
    food.foodType = u"brisket"_s;
    food.label = u"Packer brisket"_s;
    food.weight = pounds;
    food.probeIndex = 0;
    food.target = 203;
    return food;
}

// Smokes are anchored at their end unless the caller changes it afterwards. The creation time is
// worked out from the time passed in, 48 hours before it, and doesn't follow a later change of the
// anchor.
Smoke fixtureSmoke(const QString &id, const QString &title, Date anchorAt)
{
    Smoke smoke;
    smoke.id = id;
    smoke.title = title;
    smoke.timeZoneID = u"America/Chicago"_s;
    smoke.anchor = ScheduleAnchor::end;
    smoke.anchorAt = anchorAt;
    smoke.canEdit = true;
    smoke.canDelete = true;
    smoke.isLoaded = true;
    smoke.createdAt = smoke.updatedAt = anchorAt - 48h;
    return smoke;
}

// Photo ids are built from the note's id, so "n-on" with one photo gets "n-on-photo-0". Note ids
// must therefore differ between smokes, or two photos would share one cached picture.
SmokeNote fixtureNote(const QString &id, Date time, const QString &text, std::optional<MarkPreset> preset = std::nullopt,
                      int photos = 0)
{
    SmokeNote note;
    note.id = id;
    note.time = time;
    note.text = text;
    note.preset = preset;
    for (int photo = 0; photo < photos; ++photo)
        note.photos.append(SmokePhoto{id + u"-photo-"_s + QString::number(photo), id});
    return note;
}

// A recording of the smoker without readings yet.
Cook smokerCook(const Smoker &smoker, const QString &id, const QString &title, CookState state, Date start)
{
    Cook cook;
    cook.id = id;
    cook.smokerID = smoker.id;
    cook.smokerName = smoker.name;
    cook.title = title;
    cook.state = state;
    cook.startedAt = start;
    return cook;
}

// Makes a live recording with a reading every two minutes, both ends included: five hours give 151
// readings. The grill swings between 245 and 255 around its setpoint, and both probes rise fast at
// first and then flatten.
Cook fixtureCook(const Smoker &smoker, Date start, Date end)
{
    Cook cook = smokerCook(smoker, u"cook-backyard"_s, u"Brisket"_s, CookState::live, start);
    cook.probeLabels = {u"Brisket"_s, u"Point"_s};
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(end - start).count();
    for (std::int64_t minute = 0; minute <= minutes; minute += 2) {
        Reading reading;
        reading.time = start + std::chrono::minutes(minute);
        // Runs from 0 to 1 over the recording. The lower limit of 1 avoids dividing by zero when
        // start and end fall within the same minute.
        const double progress = double(minute) / double(std::max<std::int64_t>(minutes, 1));
        reading.grill = 250 + 5 * std::sin(double(minute) / 7.0);
        reading.setpoint = 250;
        // The first probe goes from 42 to about 151 and the second from 40 to about 137, so the
        // two lines stay apart on a chart.
        reading.probes = {42 + 120 * (1 - std::exp(-2.4 * progress)), 40 + 110 * (1 - std::exp(-2.1 * progress))};
        reading.power = true;
        cook.readings.append(reading);
    }
    return cook;
}

// Three days on the smoker as the service sends a history that long: a point every ten minutes.
// The grill holds 225 °F; the probe climbs, stalls at 158 °F for ten hours and climbs again.
Cook threeDayCook(const Smoker &smoker, Date start)
{
    Cook cook = smokerCook(smoker, u"cook-offset"_s, u"Pastrami"_s, CookState::stopped, start);
    cook.stoppedAt = start + 72h;
    cook.stopReason = StopReason::person;
    cook.probeLabels = {u"Probe 1"_s};
    cook.foodItems = {brisket(18)};
    cook.foodItems.front().label = u"Navel plate"_s;
    // Point 432 is included and lies exactly at hour 72, when the cook stops; that makes 433
    // readings.
    for (int point = 0; point <= 432; ++point) {
        const double hours = point / 6.0;
        Reading reading;
        reading.time = start + std::chrono::minutes(10 * point);
        reading.grill = 225 + 4 * std::sin(hours / 1.5);
        reading.setpoint = 225;
        // The three pieces meet without a jump. The divisor scales the first climb to end at
        // exactly 158 at hour 20, the plateau adds 0.2 an hour up to 160 at hour 30, and the last
        // climb heads for 203, reaching about 202 at hour 72.
        const double probe = hours < 20   ? 40 + 118 * (1 - std::exp(-hours / 6)) / (1 - std::exp(-20.0 / 6))
                             : hours < 30 ? 158 + 0.2 * (hours - 20)
                                          : 160 + 43 * (1 - std::exp(-(hours - 30) / 12));
        reading.probes = {probe};
        reading.power = true;
        cook.readings.append(reading);
    }
    // Ten minutes in milliseconds; it has to agree with the spacing of the points above.
    cook.historyResolutionMs = 600'000;
    // The history runs two hours past the stop. With the constructor's start of 74 hours ago, that
    // is the present moment.
    cook.historyEnd = start + 74h;
    // The stall is written by hand, not detected, so its hours and temperature must follow the
    // plateau in the probe's curve.
    cook.stalls = {Stall{0, start + 20h, 158, start + 30h}};
    return cook;
}

} // namespace

// The constructor writes these ids out again as literals, so both places must change together. The
// starting, overdue and three-day smokes aren't in this list and have their own accessors.
QStringList SmokeDetailFixture::smokeIDs()
{
    return {u"smoke-planned"_s, u"smoke-running"_s, u"smoke-done"_s, u"smoke-no-phases"_s, u"smoke-twelve"_s};
}

QString SmokeDetailFixture::startingSmokeID()
{
    return u"smoke-new"_s;
}

QString SmokeDetailFixture::overdueSmokeID()
{
    return u"smoke-overdue"_s;
}

QString SmokeDetailFixture::threeDaySmokeID()
{
    return u"smoke-three-days"_s;
}

SmokeDetailFixture::SmokeDetailFixture(QObject *parent)
    : IdleFleetFixture(currentDate(), parent)
{
    // One reading of the clock serves the whole constructor; separate ones could move phases and
    // notes against their recordings.
    const Date now = store()->now();

    Smoker backyard;
    backyard.id = u"smoker-backyard"_s;
    backyard.name = u"Backyard"_s;
    backyard.isOwner = true;
    const Cook cook = fixtureCook(backyard, now - 5h, now);
    // Just started: the grill heats, its probe waits for its first reading.
    Smoker patio;
    patio.id = u"smoker-patio"_s;
    patio.name = u"Patio"_s;
    patio.isOwner = true;
    Cook starting;
    starting.id = u"cook-patio"_s;
    starting.smokerID = patio.id;
    starting.smokerName = patio.name;
    starting.title = u"Pork butt"_s;
    starting.state = CookState::live;
    starting.startedAt = now - 4min;
    starting.probeLabels = {u"Probe 1"_s};
    for (int minute = 0; minute <= 4; ++minute) {
        Reading reading;
        reading.time = starting.startedAt + std::chrono::minutes(minute);
        // Climbs from 90 to 190 over five readings, still short of the 225 setpoint.
        reading.grill = 90 + 25 * minute;
        reading.setpoint = 225;
        // The empty entry keeps the probe's place in the list while saying it has no value; an
        // empty list would say there is no probe.
        reading.probes = {std::nullopt};
        reading.power = true;
        starting.readings.append(reading);
    }
    Smoker offset;
    offset.id = u"smoker-offset"_s;
    offset.name = u"Offset"_s;
    offset.isOwner = true;
    // The cook lasts 72 hours, so it ended two hours ago.
    const Date threeDayStart = now - 74h;
    const Cook threeDays = threeDayCook(offset, threeDayStart);
    // The smokes built below name these smokers and cooks by id in their devices.
    store()->applyLoaded({backyard, patio, offset}, {cook, starting, threeDays}, {}, {}, std::nullopt);

    QList<Smoke> smokes;

    // The phases add up to 12.5 hours, so counted back from the end in 30 hours the preheat would
    // begin in 17.5 hours. None has a start time, which keeps this smoke a plan.
    Smoke planned = fixtureSmoke(u"smoke-planned"_s, u"Brisket for Saturday"_s, now + 30h);
    planned.foods = {brisket(14.5)};
    planned.phases = {fixturePhase(u"p-pre"_s, PhaseKind::preheat, u"Preheat"_s, 30min),
                      fixturePhase(u"p-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 10h),
                      fixturePhase(u"p-rest"_s, PhaseKind::rest, u"Rest"_s, 2h)};
    // The source is the finished smoke made further down, so its id and title must match that
    // one's.
    SmokeSource source;
    source.id = u"smoke-done"_s;
    source.title = u"Fourth of July brisket"_s;
    planned.source = source;
    planned.sourceSmokeID = source.id;
    smokes.append(planned);

    Smoke running = fixtureSmoke(u"smoke-running"_s, u"Brisket night"_s, now + 7h);
    running.foods = {brisket(12.5)};
    running.notes = u"Trimmed the fat cap to a quarter inch. Salt and pepper only."_s;
    // Preheat began 5.5 hours ago and the four plans add up to 12.5 hours, which ends at the
    // anchor 7 hours from now. Smoke is the last phase with a start, so it is the current one.
    running.phases = {fixturePhase(u"r-pre"_s, PhaseKind::preheat, u"Preheat"_s, 30min, now - 5h - 30min),
                      fixturePhase(u"r-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 8h, now - 5h),
                      fixturePhase(u"r-wrap"_s, PhaseKind::tenderize, u"Wrap"_s, 3h),
                      fixturePhase(u"r-rest"_s, PhaseKind::rest, u"Rest"_s, 1h)};
    // This device is also the template for the patio and offset devices, which are copied from it
    // further down; a field added here reaches them too unless they override it.
    SmokeDevice device;
    device.id = u"device-backyard"_s;
    device.kind = u"smoker"_s;
    device.name = backyard.name;
    device.kindLabel = u"Smoker"_s;
    device.smokerID = backyard.id;
    // Links the smoke to the live recording, which began at the same moment as the device and the
    // smoke phase.
    device.cookID = cook.id;
    device.state = DeviceState::recording;
    device.startedAt = now - 5h;
    running.devices = {device};
    running.smokeNotes = {fixtureNote(u"n-on"_s, now - 4h - 55min, QString(), MarkPreset::onSmoker, 1),
                          fixtureNote(u"n-spritz"_s, now - 3h, u"Bark is setting up nicely"_s, MarkPreset::spritzed),
                          fixtureNote(u"n-photos"_s, now - 1h, QString(), std::nullopt, 3),
                          fixtureNote(u"n-text"_s, now - 20min, u"Stall at 158°, holding steady"_s)};
    // This means the text note, so a note added after it in the list would take over the pending
    // state.
    running.smokeNotes.last().isPending = true;
    // One photo on the first note and three on the third; the count is kept by hand and must
    // follow the notes.
    running.photoCount = 4;
    DeviceMark alert;
    alert.cookID = cook.id;
    alert.mark.id = u"m-alert"_s;
    // Two hours ago falls inside the five-hour recording the mark belongs to.
    alert.mark.time = now - 2h;
    alert.mark.kind = u"alert"_s;
    alert.mark.text = u"Grill dropped below 225°"_s;
    alert.mark.isAutomatic = true;
    running.deviceMarks = {alert};
    smokes.append(running);

    Smoke fresh = fixtureSmoke(startingSmokeID(), u"Pork butt"_s, now + 12h);
    // The preheat starts together with the patio recording, four minutes ago, and the smoke phase
    // is still to come.
    fresh.phases = {fixturePhase(u"f-pre"_s, PhaseKind::preheat, u"Preheat"_s, 30min, now - 4min),
                    fixturePhase(u"f-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 11h)};
    // The copy keeps the kind, its label and the recording state; name, ids and start time have to
    // be replaced, or it would point at the backyard smoker.
    SmokeDevice patioDevice = device;
    patioDevice.id = u"device-patio"_s;
    patioDevice.name = patio.name;
    patioDevice.smokerID = patio.id;
    patioDevice.cookID = starting.id;
    patioDevice.startedAt = starting.startedAt;
    fresh.devices = {patioDevice};
    smokes.append(fresh);

    Smoke done = fixtureSmoke(u"smoke-done"_s, u"Fourth of July brisket"_s, now - 30h);
    // The builder was given the finish time, so the anchor is now moved to the start, 44 hours
    // ago. The creation time stays at 78 hours ago, before that start.
    done.anchor = ScheduleAnchor::start;
    done.anchorAt = now - 44h;
    done.foods = {brisket(13)};
    done.rating = 4;
    done.notes = u"Pull it at 203° next time and give it a longer rest; the flat dried out a little."_s;
    // The 11 planned hours of smoking would have ended 33 hours ago, but the rest began 32 hours
    // ago: this smoke ran an hour over. The two-hour rest then ends at the finish time.
    done.phases = {fixturePhase(u"d-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 11h, now - 44h),
                   fixturePhase(u"d-rest"_s, PhaseKind::rest, u"Rest"_s, 2h, now - 32h)};
    done.finishedAt = now - 30h;
    done.smokeNotes = {fixtureNote(u"d-served"_s, now - 30h + 5min, u"Best one yet"_s, MarkPreset::served, 2)};
    // Matches the two photos of the only note.
    done.photoCount = 2;
    smokes.append(done);

    // The sparse case: a start three hours from now, with no phases, foods, notes or devices.
    Smoke noPhases = fixtureSmoke(u"smoke-no-phases"_s, u"Weeknight chicken thighs"_s, now + 3h);
    noPhases.anchor = ScheduleAnchor::start;
    smokes.append(noPhases);

    Smoke twelve = fixtureSmoke(u"smoke-twelve"_s, u"Whole hog, twelve steps"_s, now + 20h);
    for (int index = 0; index < 12; ++index) {
        const QString number = QString::number(index + 1);
        // Even indexes are custom phases and odd ones smoke. Step 1 takes 45 minutes and each
        // later step 15 more, up to 210 for step 12, so both the kinds and the lengths vary.
        twelve.phases.append(fixturePhase(u"t-"_s + number, index % 2 ? PhaseKind::smoke : PhaseKind::custom,
                                          u"Step "_s + number, std::chrono::minutes(45 + 15 * index)));
    }
    smokes.append(twelve);

    // Left running: its plan ended eight hours ago, and its one smoker never started.
    Smoke overdue = fixtureSmoke(overdueSmokeID(), u"Brisket, left running"_s, now - 8h);
    overdue.foods = {brisket(9)};
    // The smoke phase is 14 hours old on a plan of 6, and the rest has no start, so the smoke is
    // still in its first phase.
    overdue.phases = {fixturePhase(u"o-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 6h, now - 14h),
                      fixturePhase(u"o-rest"_s, PhaseKind::rest, u"Rest"_s, 2h)};
    // Built from scratch instead of copied, so it carries no smoker id, cook id or start time from
    // a device that did record.
    SmokeDevice failed;
    failed.id = u"device-side-yard"_s;
    failed.kind = u"smoker"_s;
    failed.name = u"Side yard"_s;
    failed.kindLabel = u"Smoker"_s;
    failed.state = DeviceState::failed;
    failed.issue = u"limit_reached"_s;
    overdue.devices = {failed};
    smokes.append(overdue);

    Smoke threeDaySmoke = fixtureSmoke(threeDaySmokeID(), u"Three-day pastrami"_s, threeDayStart);
    threeDaySmoke.anchor = ScheduleAnchor::start;
    // Taken from the cook, so the smoke and its recording show the same label and weight.
    threeDaySmoke.foods = {threeDays.foodItems.front()};
    threeDaySmoke.rating = 5;
    // The phases take 60 and 12 hours and follow each other without a gap, ending at the finish
    // time 72 hours after the start.
    threeDaySmoke.phases = {fixturePhase(u"l-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 60h, threeDayStart),
                    fixturePhase(u"l-rest"_s, PhaseKind::rest, u"Rest"_s, 12h, threeDayStart + 60h)};
    threeDaySmoke.finishedAt = threeDayStart + 72h;
    SmokeDevice offsetDevice = device;
    offsetDevice.id = u"device-offset"_s;
    offsetDevice.name = offset.name;
    offsetDevice.smokerID = offset.id;
    offsetDevice.cookID = threeDays.id;
    // The copied state is recording, so it is replaced, and the stop time equals the one in the
    // cook.
    offsetDevice.state = DeviceState::stopped;
    offsetDevice.startedAt = threeDayStart;
    offsetDevice.stoppedAt = threeDayStart + 72h;
    threeDaySmoke.devices = {offsetDevice};
    // The stall note, at hour 21, lies within the stall from hour 20 to hour 30. The served note
    // comes ten minutes after the recording stopped.
    threeDaySmoke.smokeNotes = {fixtureNote(u"l-on"_s, threeDayStart + 15min, QString(), MarkPreset::onSmoker),
                        fixtureNote(u"l-stall"_s, threeDayStart + 21h, u"Stalled at 158°, leaving it be"_s),
                        fixtureNote(u"l-spritz"_s, threeDayStart + 40h, u"Bark is deep and dry"_s, MarkPreset::spritzed),
                        fixtureNote(u"l-served"_s, threeDayStart + 72h + 10min, u"Sliced thin for the crew"_s,
                                    MarkPreset::served)};
    smokes.append(threeDaySmoke);

    store()->mergeSmokes(smokes, true);
}

SmokeDetailFixture::~SmokeDetailFixture() = default;

// Does nothing without an app or a smoke service. It walks the fixture's own store but writes to
// the given app's cache, under the photo ids the notes carry.
void SmokeDetailFixture::cachePhotos(AppModel *app) const
{
    SmokeService *smokes = app ? app->smokeService() : nullptr;
    if (!smokes)
        return;
    // Counts on across notes and smokes, so neighbouring photos differ even when they belong to
    // different notes.
    int shade = 0;
    for (const Smoke &smoke : store()->smokes()) {
        for (const SmokeNote &note : smoke.smokeNotes) {
            for (const SmokePhoto &photo : note.photos) {
                // A bark-coloured picture, a shade apart for each photo.
                QImage image(320, 240, QImage::Format_RGB32);
                QPainter painter(&image);
                QLinearGradient bark(0, 0, 320, 240);
                // Red steps through 190, 170, 150 and 130 and then starts again, so the fifth
                // photo looks like the first.
                bark.setColorAt(0, QColor(190 - 20 * (shade % 4), 100, 45));
                bark.setColorAt(1, QColor(70, 35, 20));
                painter.fillRect(image.rect(), bark);
                // Painting is finished before the image is encoded below.
                painter.end();
                ++shade;
                QByteArray bytes;
                QBuffer buffer(&bytes);
                // The buffer must be open for writing, or the encoder has nowhere to put the JPEG
                // bytes that are stored next.
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, "JPEG");
                // A photo the cache cannot keep shows as its placeholder.
                (void)smokes->photoCache().store(bytes, photo.id, models::PhotoRendition::thumb, smoke.id);
            }
        }
    }
}

} // namespace cinderly

#include "moc_SmokeDetailFixture.cpp"
