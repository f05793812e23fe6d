// The coders of the records in TesselClientBodies.h, compiled once here.

#include "TesselTransport/TesselClientBodies.h"

#include "Platform/Json/Json.h"

// Instantiates the JSON coders of the request and answer records. The list must match the extern
// declarations at the end of the header: a record declared there but left out here would have no
// compiled coders to link against.
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::CheckInBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::SignInBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::AppleStartBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::AppleCompleteBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::AppleStartResponse);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::DiagnosticBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::DiagnosticTicket);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::AppsBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::TesselClient::TapBody);
