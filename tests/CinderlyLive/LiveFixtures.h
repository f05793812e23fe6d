/*
 * Declares the builders that let a live test state just the values it is about. Records are made
 * first, then wrapped either as a LiveEvent or as a RealtimeMessage. The default times are in
 * milliseconds and in a sensible order: a cook starts at 1,000, a cook event falls at 5,000, and a
 * snapshot is taken at 50,000.
 */
#pragma once

#include "CinderlyLive/LiveEvent.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

// Small wire records for the live tests: only the fields a rule reads are set.
namespace livetest {

cinderly::models::Cook cookRecord(const QString &id, std::int64_t startedAt = 1'000);
// Pass nullopt for a reading without a grill temperature; leaving the argument out gives 225.
cinderly::models::Reading reading(std::int64_t at, std::optional<double> grill = 225.0,
                                  std::vector<cinderly::models::ProbeReading> probes = {});
// The temperature has no default, so a probe without one is always spelled out as nullopt.
cinderly::models::ProbeReading probe(const QString &channel, std::optional<double> temperature,
                                     std::optional<double> target = std::nullopt);
cinderly::models::Mark mark(const QString &id, std::int64_t at);
// Pending unless told otherwise, so a test of a command's progress passes the later state under
// the same id.
cinderly::models::Command command(const QString &id, cinderly::models::CommandState state = cinderly::models::CommandState::pending);
cinderly::models::Alert alert(const QString &id, std::optional<std::int64_t> clearedAt = std::nullopt);
// A nullopt channel makes a food item that no probe is assigned to.
cinderly::models::FoodItem foodItem(const QString &id, std::optional<QString> channel,
                                    std::optional<cinderly::models::ProbeTarget> target = std::nullopt);
// The cook id has no default: nullopt means a snapshot without a cook, and the test has to say so.
// Mind the default seq of 10 when choosing the seq of a message that comes before or after it.
cinderly::models::LiveSnapshot snapshot(std::optional<QString> cookID, std::int64_t seq = 10, std::int64_t serverTime = 50'000);

// Live events.
cinderly::live::LiveEvent readingEvent(const QString &cookID, cinderly::models::Reading reading,
                                       std::optional<std::vector<cinderly::models::Estimate>> estimates = std::nullopt);
// The origin must be named, as the same snapshot can be wrapped with different origins.
cinderly::live::LiveEvent snapshotEvent(cinderly::models::LiveSnapshot snapshot, cinderly::live::SnapshotOrigin origin);
cinderly::live::LiveEvent cookEvent(const QString &type, cinderly::models::JSONValue::Object data, std::int64_t at = 5'000);
cinderly::live::LiveEvent markEvent(cinderly::models::RealtimeMark::Action action, cinderly::models::Mark mark);
cinderly::live::LiveEvent commandEvent(cinderly::models::Command command);
cinderly::live::LiveEvent alertEvent(cinderly::models::RealtimeAlert::Action action, cinderly::models::Alert alert);
// Leaving out the food items differs from passing an empty list: the first carries no list, the
// second a list with nothing in it.
cinderly::live::LiveEvent cookMessage(cinderly::models::RealtimeCook::Action action, cinderly::models::Cook cook,
                                      std::optional<std::vector<cinderly::models::FoodItem>> foodItems = std::nullopt);

// Realtime messages as the socket delivers them.
cinderly::models::RealtimeMessage stateMessage(std::int64_t seq, const QString &cookID = QStringLiteral("cook-1"));
// The time is that of the reading inside, and the message carries no estimates.
cinderly::models::RealtimeMessage readingMessage(std::int64_t at, const QString &cookID = QStringLiteral("cook-1"));
cinderly::models::RealtimeMessage helloMessage(bool resumed, cinderly::models::LiveSnapshot snapshot);

} // namespace livetest
