// The coders of the records in SpacePut.h, compiled once here.

#include "TesselTransport/SpacePut.h"

#include "Platform/Json/Json.h"

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStale);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceListAccepted);
