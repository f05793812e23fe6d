#pragma once

// The "Devices" section of the smoke page: whether it shows, whether it offers another device, and
// one card per device in device order with its badge, detail line, state body and readings.

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qvariantmap.h>

namespace cinderly {

class FleetStore;

// Devices by position; equal positions keep the smoke's order.
QList<SmokeDevice> devicesInOrder(const Smoke &smoke);

// { shown, showsAddButton, cards: [{ id, name, symbol, badgeLabel, badgeSymbol, badgeTone ("live",
// "stale", "info", "neutral", empty: none), detail, body, bodyStrong, readings: [{ label, value,
// series (-1: the grill) }], dimmed, failed, canRetry, accessibleName }] }.
QVariantMap devicesSection(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule, Date now,
                           TemperatureUnit unit, bool showsAge);

// Whether the card of earlier smokes of the same food has anything to ask for: never for a
// finished smoke, nor for one whose first food names no type.
bool showsPreviousSmokes(const Smoke &smoke);

} // namespace cinderly
