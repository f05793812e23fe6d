#pragma once

namespace tessel {
class TesselLogger;
}

namespace cinderly::api {

// The log category of the offline outboxes.
const tessel::TesselLogger &outboxLog();

} // namespace cinderly::api
