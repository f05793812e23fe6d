/*
 * Builds smoker, cook and command records from a few arguments and fixed values, for tests to use
 * as service data. Each function fills a fresh record and returns it by value, and a field it
 * doesn't set keeps the model's default.
 */
#include "WireFixtures.h"

using namespace Qt::StringLiterals;
namespace models = cinderly::models;

namespace livetest {

models::Smoker smokerWithChannels(const QString &id, const QStringList &foodChannels, models::TemperatureUnit unit)
{
    models::Smoker smoker;
    smoker.id = id;
    smoker.name = u"Smoker "_s + id;
    smoker.adapter = u"pit-boss"_s;
    smoker.role = models::Smoker::Role::owner;
    smoker.profile.modelCode = u"PB1150"_s;
    smoker.profile.displayName = u"Pit Boss 1150"_s;
    models::ChannelProfile pit;
    pit.id = u"pit"_s;
    pit.kind = models::ChannelProfile::Kind::pit;
    pit.label = u"Grill"_s;
    smoker.profile.channels.push_back(pit);
    // Labels count from 1 in the order given, whatever the ids are: channels "a" and "b" become
    // "Probe 1" and "Probe 2".
    int number = 1;
    for (const QString &channel : foodChannels) {
        models::ChannelProfile food;
        food.id = channel;
        food.kind = models::ChannelProfile::Kind::food;
        food.label = u"Probe %1"_s.arg(number++);
        food.unit = unit;
        // Both units span the same temperatures, since 100 °C is 100 × 9/5 + 32 = 212 °F.
        food.min = unit == models::TemperatureUnit::celsius ? 0 : 32;
        food.max = unit == models::TemperatureUnit::celsius ? 100 : 212;
        smoker.profile.channels.push_back(food);
    }
    return smoker;
}

models::Cook serviceCook(const QString &id, const QString &smokerID, models::CookState state)
{
    models::Cook cook;
    cook.id = id;
    cook.smokerId = smokerID;
    cook.smokerName = u"Smoker "_s + smokerID;
    cook.title = u"Brisket"_s;
    cook.state = state;
    cook.streamState = models::StreamState::held;
    // A fixed instant rather than the clock, so records are the same on every run.
    cook.startedAt = models::Timestamp{1'700'000'000'000};
    cook.autoStopHours = 24;
    return cook;
}

models::Command serviceCommand(const QString &id, const QString &smokerID, models::CommandRequest request,
                               models::CommandState state)
{
    models::Command command;
    command.id = id;
    command.smokerId = smokerID;
    command.request = std::move(request);
    command.state = state;
    command.createdAt = models::Timestamp{1'700'000'000'000};
    return command;
}

} // namespace livetest
