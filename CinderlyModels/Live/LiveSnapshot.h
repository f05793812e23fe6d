#pragma once

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// The service's estimate for one probe channel.
struct Estimate
{
    QString channel;
    std::optional<Timestamp> etaAt;
    std::optional<double> slopePerMinute;
    bool stalled = false;

    bool operator==(const Estimate &) const = default;
};

// The complete live state of one smoker at one moment. Nothing is checked across fields: an
// estimate for a channel no probe reports decodes as it came.
struct LiveSnapshot
{
    QString smokerId;
    Timestamp serverTime;
    // The last change the snapshot already includes; socket messages up to it are reflected.
    std::int64_t seq = 0;
    std::optional<Cook> cook;
    std::optional<Reading> latest;
    std::vector<Estimate> estimates;
    std::vector<Command> openCommands;
    std::vector<Alert> activeAlerts;
    std::vector<Mark> recentMarks;
    std::optional<std::vector<FoodItem>> foodItems;
    std::int64_t viewers = 0;
    std::optional<bool> fastMode;

    // The first estimate of the channel, compared exactly.
    std::optional<Estimate> estimate(QStringView channel) const;

    bool operator==(const LiveSnapshot &) const = default;
};

BOOST_DESCRIBE_STRUCT(Estimate, (), (channel, etaAt, slopePerMinute, stalled))
BOOST_DESCRIBE_STRUCT(LiveSnapshot, (), (smokerId, serverTime, seq, cook, latest, estimates, openCommands, activeAlerts,
                                         recentMarks, foodItems, viewers, fastMode))

} // namespace cinderly::models

// Compiled once, in LiveSnapshot.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Estimate);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::LiveSnapshot);
