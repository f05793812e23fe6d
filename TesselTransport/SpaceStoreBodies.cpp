// The coders of the records in SpaceStoreBodies.h, compiled once here.

#include "TesselTransport/SpaceStoreBodies.h"

#include "Platform/Json/Json.h"

// These lines pair with the PLATFORM_JSON_EXTERN_CODERS lines at the end of SpaceStoreBodies.h. A
// record added to that list needs its line here as well, since the header only declares that its
// coders are compiled elsewhere.
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::Refused);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::Accepted);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::Page);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::Answer);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::Proof);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::JoinRequestBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::JoinCodeBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::LookupBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceStoreClient::LeaveBody);
