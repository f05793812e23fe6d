/*
 * Specialises ResponseTypeName for the models the client's operations receive, so that generic
 * code can ask for a type's name as text at compile-time-chosen cost-free dispatch. One macro
 * writes the entries for types in the models namespace, and Health is written out by hand. The
 * macro is undefined at the end, so it does not leak into the sources that include this header.
 */
#pragma once

// The names the typed send gives the operations' response types when a body does not decode.
// Included by every operation source of the client, so each name is defined once per program.

#include "CinderlyAPI/Core/ResponseTypeName.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/Devices.h"
#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/Live/CookComparison.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/AccountDeletion.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/NotificationSettings.h"
#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/OwnershipChallenge.h"
#include "CinderlyModels/Smokers/Session.h"
#include "CinderlyModels/Smokers/VendorAccount.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyAPI/Operations/Health.h"
#include "CinderlyAPI/Operations/SmokeTypeNames.h"
#include "CinderlyModels/Smokers/SmokerDiagnostics.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"
#include "CinderlyModels/Smokers/SmokerSharing.h"

#include <QtCore/qstring.h>

// Writes one full specialisation. The macro puts models:: in front of Type itself, so an entry
// gives the bare name: Mark with "Mark" becomes ResponseTypeName<models::Mark>, whose name()
// returns "Mark". The text must be a string literal, because QStringLiteral builds its data at
// compile time. The expansion already ends in a semicolon, so the entries take none. name() is
// defined inside the struct and therefore implicitly inline, which lets many sources include it
// without clashing at link time.
#define CINDERLY_API_RESPONSE_NAME(Type, text)                                                                          \
    template<>                                                                                                          \
    struct ResponseTypeName<models::Type>                                                                               \
    {                                                                                                                   \
        static QString name() { return QStringLiteral(text); }                                                          \
    };

namespace cinderly::api {

// The entries must stand inside cinderly::api, where ResponseTypeName and models are looked up. A
// specialisation has to be declared before the first use that would instantiate it, so a new
// response type needs its entry here before an operation sends for it. A type already named in
// SmokeTypeNames.h must not be repeated, since that would define the same specialisation twice.
CINDERLY_API_RESPONSE_NAME(Smoker, "Smoker")
CINDERLY_API_RESPONSE_NAME(GrillPasswordResponse, "GrillPasswordResponse")
CINDERLY_API_RESPONSE_NAME(Member, "Member")
CINDERLY_API_RESPONSE_NAME(Invitation, "Invitation")
CINDERLY_API_RESPONSE_NAME(SmokerDiagnostics, "SmokerDiagnostics")
CINDERLY_API_RESPONSE_NAME(AlertRule, "AlertRule")
CINDERLY_API_RESPONSE_NAME(Command, "Command")
CINDERLY_API_RESPONSE_NAME(Cook, "Cook")
CINDERLY_API_RESPONSE_NAME(CookListItem, "CookListItem")
CINDERLY_API_RESPONSE_NAME(PreviousCooks, "PreviousCooks")
CINDERLY_API_RESPONSE_NAME(CompareResponse, "CompareResponse")
CINDERLY_API_RESPONSE_NAME(CookDetail, "CookDetail")
CINDERLY_API_RESPONSE_NAME(CookSummary, "CookSummary")
CINDERLY_API_RESPONSE_NAME(ReadingSeries, "ReadingSeries")
CINDERLY_API_RESPONSE_NAME(CookEventPage, "CookEventPage")
CINDERLY_API_RESPONSE_NAME(VendorAccount, "VendorAccount")
CINDERLY_API_RESPONSE_NAME(VendorAccountWithGrills, "VendorAccountWithGrills")
CINDERLY_API_RESPONSE_NAME(DiscoveredGrillList, "DiscoveredGrillList")
CINDERLY_API_RESPONSE_NAME(OwnershipChallenge, "OwnershipChallenge")
CINDERLY_API_RESPONSE_NAME(Mark, "Mark")
CINDERLY_API_RESPONSE_NAME(FoodItemResult, "FoodItemResult")
CINDERLY_API_RESPONSE_NAME(Session, "Session")
CINDERLY_API_RESPONSE_NAME(Me, "Me")
CINDERLY_API_RESPONSE_NAME(DeleteAccountResponse, "DeleteAccountResponse")
CINDERLY_API_RESPONSE_NAME(Settings, "Settings")
CINDERLY_API_RESPONSE_NAME(NotificationSettings, "NotificationSettings")
CINDERLY_API_RESPONSE_NAME(Device, "Device")
CINDERLY_API_RESPONSE_NAME(LiveActivityRegistration, "LiveActivityRegistration")
CINDERLY_API_RESPONSE_NAME(TestAlertResponse, "TestAlertResponse")
CINDERLY_API_RESPONSE_NAME(DeviceSmokerAlerts, "DeviceSmokerAlerts")
CINDERLY_API_RESPONSE_NAME(Export, "Export")
CINDERLY_API_RESPONSE_NAME(SmokerSimulation, "SmokerSimulation")

template<>
struct ResponseTypeName<Health>
{
    // Health is named without models::, which the macro would have added, so this entry cannot use
    // it.
    static QString name() { return QStringLiteral("Health"); }
};

} // namespace cinderly::api

#undef CINDERLY_API_RESPONSE_NAME
