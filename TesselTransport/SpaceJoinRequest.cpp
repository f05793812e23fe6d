// The coders of the records in SpaceJoinRequest.h, compiled once here.

#include "TesselTransport/SpaceJoinRequest.h"

#include "Platform/Json/Json.h"

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceJoinRequest::PublicKeys);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceJoinRequest::Proof);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceJoinRequest::Statement);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceJoinRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceJoinCodeLookup);
