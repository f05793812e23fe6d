#pragma once

// The service's cooks, live readings and marks as the application's records.

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/CookState.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/Reading.h"

#include <optional>
#include <vector>

namespace cinderly::models {
struct Cook;
struct CookListItem;
struct Mark;
struct Reading;
struct Smoker;
enum class CookState;
enum class CookStopReason;
enum class StreamState;
} // namespace cinderly::models

namespace cinderly {

// The same state; one the application does not know counts as stopped.
CookState cookState(models::CookState state);
std::optional<StopReason> stopReason(const std::optional<models::CookStopReason> &reason);
bool isContested(models::StreamState state);

// A cook as the service keeps it, without food, marks or readings.
Cook makeCook(const models::Cook &cook, const models::Smoker *smoker);
// A cook from a row of the cook list, over the cook already held when there is one.
Cook makeCook(const models::CookListItem &row, const std::vector<models::Smoker> &smokers,
              const std::optional<Cook> &previous);
// A live reading, its probes placed at their probe indexes.
Reading makeReading(const models::Reading &reading, const models::Smoker *smoker);
Mark makeMark(const models::Mark &mark);

} // namespace cinderly
