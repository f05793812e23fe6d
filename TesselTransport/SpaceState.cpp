// The coders of the records in SpaceState.h, compiled once here.

#include "TesselTransport/SpaceState.h"

#include "Platform/Json/Json.h"

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceState);
