#pragma once

#include "CinderlyLive/LiveConnectionState.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Presentation/ProbeEstimate.h"
#include "CinderlyModels/Presentation/ServerClock.h"
#include "CinderlyModels/Presentation/Temperature.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace cinderly::models {
class CinderlyFormatter;
struct LifecycleStatus;
} // namespace cinderly::models

namespace cinderly::live {

struct LiveEvent;

// The merged picture of one followed smoker, built by applying its session's events in order. A
// plain value: no I/O, no failure. The owner reads `chartNeedsReload` and the two pending lists
// after each event and clears them; the state only ever sets and appends, so each append is
// cheap however long the cook has run.
struct LiveState
{
    // A stall open on one probe channel.
    struct Stall
    {
        QString channel;
        models::Timestamp startedAt;
        std::optional<models::Temperature> startTemperature;
        bool operator==(const Stall &) const = default;
    };

    // Commands kept after a command event.
    static constexpr std::size_t commandLimit = 20;

    QString smokerID;
    std::optional<models::Cook> cook;
    // The newest reading, with what a partial reading left out filled from the one before.
    std::optional<models::Reading> latest;
    std::map<QString, models::Estimate> estimates;
    // In the order sent, new ones at the end.
    std::vector<models::Command> commands;
    // Newest fired first.
    std::vector<models::Alert> activeAlerts;
    // By `at`, earliest first; equal times keep their order.
    std::vector<models::Mark> recentMarks;
    std::vector<models::FoodItem> foodItems;
    std::int64_t viewers = 0;
    bool fastMode = false;
    std::map<QString, Stall> stalls;
    models::ServerClock clock;
    LiveConnectionState connection = LiveConnectionState::connecting(0);
    bool isPolling = false;
    // Until the first full snapshot.
    bool isLoading = true;
    bool chartNeedsReload = false;
    // Readings exactly as received, in arrival order, since the owner last took them.
    QList<models::Reading> pendingChartReadings;
    // Gap events since the owner last took them.
    QList<models::CookEvent> pendingChartEvents;

    explicit LiveState(QString smokerID) : smokerID(std::move(smokerID)) {}

    // `now` is the local time the caller read when the event arrived.
    void apply(const LiveEvent &event, models::Timestamp now);

    // Commands not yet confirmed, rejected or timed out, in list order.
    std::vector<models::Command> unsettledCommands() const;
    // How old the newest reading is on the service's clock; never negative.
    std::optional<std::chrono::milliseconds> latestAge(models::Timestamp now) const;
    models::LifecycleStatus lifecycleStatus(models::Timestamp now, const models::CinderlyFormatter &formatter) const;
    // A food item's target on the channel wins over the probe's own, converted to the reading's unit.
    models::ProbeEstimate probeEstimate(const QString &channel, models::Timestamp now) const;

    bool operator==(const LiveState &) const = default;
};

size_t qHash(const LiveState::Stall &stall, size_t seed = 0);
size_t qHash(const LiveState &state, size_t seed = 0);

} // namespace cinderly::live
