// The coders of the records in SupportBodies.h, compiled once here.

#include "TesselTransport/SupportBodies.h"

#include "Platform/Json/Json.h"

// The header declares the coders of this type extern, so other units that include it rely on the
// definition made here. The two lists must hold the same types: a record with an extern line there
// but no line here leaves its coders undefined when the program is linked.
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::CreateTicketBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::MessageBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::StateBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::ReadBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::AttachmentBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::CompleteBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::GuestBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::ClaimBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::SubscriptionBody);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::IdReceipt);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::ClaimReceipt);
PLATFORM_JSON_INSTANTIATE_CODERS(tessel::supportwire::Refusal);
