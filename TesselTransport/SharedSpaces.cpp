// The coders of the records in SharedSpaces.h, compiled once here.

#include "TesselTransport/SharedSpaces.h"

#include "Platform/Json/Json.h"

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SharedSpaces::Available);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SharedSpaces);
