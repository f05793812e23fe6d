#pragma once

// What the tray icon and its popup follow: one cook, the menu bar cook, chosen from the smokes in
// progress, and the short title that answers at a glance whether something is wrong on its smoker
// and, if not, how hot its first probe and its grill are.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

class FleetStore;

struct MenuBarTitle
{
    // Shown beside the symbol; may be empty.
    QString text;
    QString symbol;
    // For assistive technologies.
    QString spoken;

    bool operator==(const MenuBarTitle &) const = default;
};

// The position of the first probe of the reading that has a temperature.
std::optional<std::int64_t> firstProbeWithValue(const Reading &reading);

// The smokes in progress, the earliest start first; equal starts keep the store's order.
QList<Smoke> smokesInProgress(const FleetStore &store);

// The active cook of the wanted smoker when it has one; else, among the recording devices of the
// smokes in progress (devices by position), the first live cook, else the first cook; else the
// first of the store's active cooks.
std::optional<Cook> menuBarCook(const FleetStore &store, const std::optional<QString> &wantedSmokerID);

// The title of the cook: its smoker's newest time-sensitive alert (`alerts` in the store's order)
// cut to 24 characters, else the last reading's first probe with a value and its grill.
MenuBarTitle menuBarTitle(const std::optional<Cook> &cook, const QList<ActiveAlert> &alerts, TemperatureUnit unit);
// The same for the cook the tray follows: the setting's smoker, else the smokes in progress.
MenuBarTitle menuBarTitle(const FleetStore &store, TemperatureUnit unit, const std::optional<QString> &menuBarSmokerID);

// What the tray's popup shows: the card's smoke with the followed cook (which may belong to
// another smoke, or be none), the other smokes in progress and the next planned smoke.
struct MenuBarPanelContent
{
    std::optional<Cook> cook;
    std::optional<Smoke> cardSmoke;
    QList<Smoke> otherSmokes;
    std::optional<Smoke> nextSmoke;
};

// Moves the smoker's shown setpoint one or more of its allowed steps, clamped to its list, and
// lets the store gather further steps before it sends; nothing without a smoker or a shown setpoint.
void stepShownSetpoint(FleetStore &store, const QString &smokerID, std::int64_t steps);

// The smoker picked in the popup takes the place of the setting's while one is picked.
MenuBarPanelContent menuBarPanelContent(const FleetStore &store, const std::optional<QString> &chosenSmokerID,
                                        const std::optional<QString> &menuBarSmokerID);

} // namespace cinderly
