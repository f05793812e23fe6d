#pragma once

// The smokers and food items that intents and the widget's settings offer, read from the shared
// snapshot, and the food item's id taken apart again.

#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// A smoker as a choice: its name, and a line on what it is doing.
struct SmokerEntity
{
    QString id;
    QString name;
    // "Not recording" when stopped or not recording, else the cook's title (even an empty one),
    // else the state's word.
    QString detail;

    bool operator==(const SmokerEntity &) const = default;
};

SmokerEntity smokerEntity(const SmokerSnapshot &smoker);
// Every smoker of the snapshot, in its order, whatever its state.
QList<SmokerEntity> suggestedSmokerEntities(const SharedSnapshot &snapshot);
// The snapshot's smoker with the id; one named "Smoker" with an empty detail when it has none.
SmokerEntity smokerEntity(const SharedSnapshot &snapshot, const QString &smokerID);

// A food item's id is "<smoker id>|<probe index>". Split at every "|", empty pieces dropped: the
// smoker is the first piece (empty without one), the probe index the last read as a decimal number.
QString smokerIDFromFoodItemID(const QString &foodItemID);
std::optional<std::int64_t> probeIndexFromFoodItemID(const QString &foodItemID);

} // namespace cinderly
