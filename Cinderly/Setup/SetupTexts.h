#pragma once

// The texts of the add-a-smoker screens that depend on state, and the rules behind them.

#include "Cinderly/Domain/DiscoveredGrill.h"
#include "Cinderly/Domain/NearbyGrill.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setuptext {

// The ways-to-add screen's title: a first smoker only for an account that has none.
QString addSmokerTitle(int smokerCount);

// "Offset is ready", or "Your smoker is ready" without a smoker.
QString readyTitle(const std::optional<QString> &name);
// "Start a Smoke with Offset", or "Start a Smoke with It".
QString readyStartTitle(const std::optional<QString> &name);

// Names are at most this many characters.
constexpr qsizetype nameLimit = 50;
// Why a smoker's name cannot be saved ("Enter a name.", "Use 50 characters or fewer."); none when
// it can. Spaces and tabs at either end do not count.
std::optional<QString> nameProblem(const QString &name);

// The choose screen.
QString addingText(int chosenCount);
// Empty unless fewer smokers can be added than grills are offered.
QString limitFooter(int remainingSlots, int addableCount);
// After an add that left some grills out: what was added.
QString partialOutcome(const QList<QString> &addedNames);
// The symbol of a grill's row and its hint for assistive technologies.
QString grillSymbol(DiscoveredGrill::Status status, bool chosen);
QString grillHint(bool canAdd, bool chosen);

// A grill found nearby: "Pit Boss PBV4 controller", "Signal Strong · On Wi-Fi".
QString nearbyTitle(const NearbyGrill &grill);
QString nearbyDetail(const NearbyGrill &grill);

// A simulated smoker's name can be sent: something besides blanks and line breaks, and at most
// 50 characters as typed.
bool simulatorNameFits(const QString &name);

} // namespace cinderly::setuptext
