#pragma once

// The names the typed send gives the operations' response types when a body does not decode.
// Included by every operation source of the client, so each name is defined once per program.

#include "CinderlyAPI/Core/ResponseTypeName.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Smokers/SmokerDiagnostics.h"
#include "CinderlyModels/Smokers/SmokerSharing.h"

#include <QtCore/qstring.h>

#define CINDERLY_API_RESPONSE_NAME(Type, text)                                                                          \
    template<>                                                                                                          \
    struct ResponseTypeName<models::Type>                                                                               \
    {                                                                                                                   \
        static QString name() { return QStringLiteral(text); }                                                          \
    };

namespace cinderly::api {

CINDERLY_API_RESPONSE_NAME(Smoker, "Smoker")
CINDERLY_API_RESPONSE_NAME(GrillPasswordResponse, "GrillPasswordResponse")
CINDERLY_API_RESPONSE_NAME(Member, "Member")
CINDERLY_API_RESPONSE_NAME(Invitation, "Invitation")
CINDERLY_API_RESPONSE_NAME(SmokerDiagnostics, "SmokerDiagnostics")
CINDERLY_API_RESPONSE_NAME(AlertRule, "AlertRule")
CINDERLY_API_RESPONSE_NAME(Command, "Command")

} // namespace cinderly::api

#undef CINDERLY_API_RESPONSE_NAME
