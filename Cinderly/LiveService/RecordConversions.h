#pragma once

// How the service's records become the application's: temperatures to °F, milliseconds to dates,
// probe channels to probe indexes. Every loading path of the live service goes through these.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/Reading.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {
struct CookEvent;
struct FoodItem;
struct Me;
struct ReadingSeries;
struct Smoker;
enum class TemperatureUnit;
} // namespace cinderly::models

namespace cinderly {

// A value in the unit the service named, in °F; a value without a unit is taken as °F.
double fahrenheit(double value, std::optional<models::TemperatureUnit> unit);
std::optional<double> fahrenheit(std::optional<double> value, std::optional<models::TemperatureUnit> unit);

// The first smoker with the id, or null.
const models::Smoker *findSmoker(const std::vector<models::Smoker> &smokers, const QString &id);

// The id of the smoker's food channel at that index, else "food-" and the index plus one.
QString channelID(std::int64_t probe, const models::Smoker *smoker);
// The index of the smoker's food channel of that id, else N - 1 for "food-N". None for anything
// else, and for an index below zero ("food-0"), which would address no probe.
std::optional<std::int64_t> probeIndex(const std::optional<QString> &channel, const models::Smoker *smoker);

FoodItem foodItem(const models::FoodItem &item, const models::Smoker *smoker);
AccountState accountState(const models::Me &me);

// Applies a gap's end or a stall's start or end to the cook; true when the cook changed.
bool apply(const models::CookEvent &event, Cook &cook, const models::Smoker *smoker);

// A cook's reading history, with at least `minimumProbes` probe slots in every reading.
QList<Reading> readings(const models::ReadingSeries &series, const models::Smoker *smoker, qsizetype minimumProbes);

// Earliest first; marks of the same time keep their order.
void sortMarks(QList<Mark> &marks);

// An alert's temperature in the display unit ("225°F"), an em dash without a value.
QString alertTemperatureText(std::optional<double> value, std::optional<models::TemperatureUnit> unit,
                             TemperatureUnit displayUnit);

} // namespace cinderly
