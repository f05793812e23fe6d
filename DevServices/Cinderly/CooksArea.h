#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/CookExport.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"

#include <functional>
#include <vector>

namespace devservices {

class SmokersArea;

// The cooks of the account's smokers with their readings, events, marks and food items.
class CooksArea final : public CinderlyArea
{
public:
    struct StoredCook
    {
        QString accountID;
        cinderly::models::Cook cook;
        std::vector<cinderly::models::Reading> readings;
        std::vector<cinderly::models::CookEvent> events;
        std::vector<cinderly::models::Mark> marks;
        std::vector<cinderly::models::FoodItem> foodItems;
        // How many readings each of its files of kept state holds.
        std::size_t readingsPerKeptFile = readingsPerFile;
    };

    // How many readings a file of kept state holds, 12 hours at a reading a second: a recording
    // adds its new readings to its last one. Cooks kept before hold fewer.
    static constexpr std::size_t readingsPerFile = 43'200;
    static constexpr std::size_t earlierReadingsPerFile = 3'600;

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // Starts a cook on a smoker directly (tests, the simulator); null when it already has one.
    StoredCook *startCook(const QString &accountID, const QString &smokerID, const QString &title = QString(),
                          std::optional<std::int64_t> autoStopHours = std::nullopt);
    StoredCook *find(const QString &accountID, const QString &cookID);
    // Stops the account's cook if it still runs (a smoke's device that stops recording).
    void stopCook(const QString &accountID, const QString &cookID);
    static cinderly::models::CookListItem listItem(const StoredCook &stored);
    // Records a reading into the smoker's active cook, if it has one; a cook that reached its
    // auto-stop stops instead. The id of the cook that took it; none when the smoker records none.
    std::optional<QString> record(const QString &smokerID, const cinderly::models::Reading &reading);
    const std::vector<StoredCook> &cooks() const { return m_cooks; }
    // Adds an event to the cook's log; also what the live stream sends of it.
    const cinderly::models::CookEvent &addEvent(StoredCook &stored, const cinderly::models::CookEventType &type,
                                                cinderly::models::JSONValue::Object data = {});
    StoredCook *findActive(const QString &cookID);
    const cinderly::models::FoodItem &addFoodItem(StoredCook &stored, const cinderly::models::FoodItemInput &input);
    // The cook as its JSON export gives it, seen by that account.
    cinderly::models::CookExport exportOf(const QString &accountID, const StoredCook &stored) const;

private:
    using CookHandler = std::function<DevResponse(const CinderlyCall &, StoredCook &)>;

    // The handler of a route whose first capture is a cook of the caller's; 404 when there is none.
    CinderlyDevService::Handler onCook(CookHandler handler);
    void registerJournalRoutes(CinderlyDevService &service);
    DevResponse listCooks(const CinderlyCall &call) const;
    void stop(StoredCook &stored, cinderly::models::CookStopReason reason = cinderly::models::CookStopReason::person);
    // Followers of the smoker hear of a change to the cook its stream reports, as from the service:
    // the cook itself, its food (with the cook) or one of its marks. Nothing for another cook.
    bool streamReports(const StoredCook &stored) const;
    void publishCook(const StoredCook &stored);
    void publishFoodItems(const StoredCook &stored);
    void publishMark(const StoredCook &stored, cinderly::models::RealtimeMark::Action action, const cinderly::models::Mark &mark);

    CinderlyDevService *m_service = nullptr;
    std::vector<StoredCook> m_cooks;
    int m_next = 1;
    int m_nextJournal = 1;
};

} // namespace devservices
