#include "Cinderly/SmokeEditors/Gallery/EditorsFixture.h"

#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/ServePlanning/PlanAnswer.h"
#include "Cinderly/SmokeEditors/DeviceChoice.h"
#include "Cinderly/SmokeEditors/FoodListModel.h"

#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

Smoker fixtureSmoker(const QString &id, const QString &name)
{
    Smoker smoker;
    smoker.id = id;
    smoker.name = name;
    smoker.isOwner = true;
    return smoker;
}

FoodItem brisket(const QString &id)
{
    FoodItem food;
    food.id = id;
    food.foodType = u"brisket"_s;
    food.label = u"Prime packer"_s;
    food.weight = 14.5;
    return food;
}

SmokeDevice device(const QString &id, const Smoker &smoker)
{
    SmokeDevice made;
    made.id = id;
    made.kind = u"smoker"_s;
    made.name = smoker.name;
    made.kindLabel = u"Smoker"_s;
    made.smokerID = smoker.id;
    made.state = DeviceState::scheduled;
    return made;
}

} // namespace

EditorsFixture::EditorsFixture(QObject *parent)
    : EditorsFixture(currentDate(), parent)
{
}

EditorsFixture::EditorsFixture(Date now, QObject *parent)
    : IdleFleetFixture(now, parent)
{
    FleetStore &store = *this->store();
    const Smoker backyard = fixtureSmoker(u"smoker-backyard"_s, u"Backyard"_s);
    const Smoker patio = fixtureSmoker(u"smoker-patio"_s, u"Patio"_s);
    store.applyLoaded({backyard, patio}, {}, {}, {}, std::nullopt);

    Smoke past;
    past.id = pastSmokeID();
    past.title = u"Sunday brisket"_s;
    past.timeZoneID = u"UTC"_s;
    past.anchor = ScheduleAnchor::end;
    past.anchorAt = now - 72h;
    past.isLoaded = true;
    past.canEdit = true;
    past.foods = {brisket(u"food-past"_s)};
    past.foodTypes = {u"brisket"_s};
    past.phases = {SmokePhase{u"past-1"_s, PhaseKind::preheat, u"Preheat"_s, 1800, now - 86h},
                   SmokePhase{u"past-2"_s, PhaseKind::smoke, u"Smoke"_s, 36000, now - 85h - 30min},
                   SmokePhase{u"past-3"_s, PhaseKind::rest, u"Rest"_s, 3600, now - 73h}};
    past.finishedAt = now - 72h;
    past.devices = {device(u"past-device"_s, backyard)};

    Smoke planned;
    planned.id = plannedSmokeID();
    planned.title = u"Pork shoulder for the party"_s;
    planned.timeZoneID = u"America/New_York"_s;
    planned.anchor = ScheduleAnchor::end;
    planned.anchorAt = now + 30h;
    planned.isLoaded = true;
    planned.canEdit = true;
    planned.rating = 4;
    planned.foods = {brisket(u"food-planned"_s)};
    planned.foodTypes = {u"brisket"_s};
    planned.phases = {SmokePhase::newPhase(PhaseKind::preheat), SmokePhase::newPhase(PhaseKind::smoke),
                      SmokePhase::newPhase(PhaseKind::rest)};
    planned.devices = {device(u"planned-device"_s, backyard)};
    planned.copyPlan = planned.phases;
    Smoke hog;
    hog.id = longSmokeID();
    hog.title = u"Whole hog"_s;
    hog.timeZoneID = u"UTC"_s;
    hog.anchor = ScheduleAnchor::end;
    hog.anchorAt = now - 7 * 24h;
    hog.isLoaded = true;
    hog.copyPlan = {SmokePhase{u"hog-1"_s, PhaseKind::smoke, u"Smoke"_s, 40 * 3600, std::nullopt}};
    store.mergeSmokes({past, planned, hog}, true);
    store.setNow(now);
}

EditorsFixture::~EditorsFixture() = default;

QString EditorsFixture::plannedSmokeID()
{
    return u"smoke-planned"_s;
}

QString EditorsFixture::pastSmokeID()
{
    return u"smoke-past"_s;
}

QString EditorsFixture::longSmokeID()
{
    return u"smoke-hog"_s;
}

QVariantMap EditorsFixture::draft() const
{
    SmokeDraft draft;
    draft.title = u"Saturday brisket"_s;
    draft.anchorAt = SmokeDraft::defaultAnchorAt(currentDate());
    draft.foods = {brisket(u"new_food"_s)};
    draft.devices = {DeviceDraft{QUuid::createUuid(), u"smoker-backyard"_s}, DeviceDraft{QUuid::createUuid(), std::nullopt}};
    return script::toScript(draft).toMap();
}

QVariantMap EditorsFixture::planAnswer() const
{
    const QTimeZone newYork("America/New_York");
    const Date now = currentDate();
    return PlanAnswer::make(SmokeDraft().phases, ScheduleAnchor::end, SmokeDraft::defaultAnchorAt(now, newYork), newYork,
                            false, now)
        .toVariant();
}

QVariantMap EditorsFixture::food()
{
    return foodValue(brisket(u"food-edited"_s));
}

QVariantList EditorsFixture::smokerOptions() const
{
    return DeviceChoice::smokerOptions(store()->smokers());
}

} // namespace cinderly

#include "moc_EditorsFixture.cpp"
