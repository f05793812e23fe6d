#pragma once

namespace tessel {
class TesselLogger;
}

namespace cinderly::api {

// The log category of the Cinderly service client.
const tessel::TesselLogger &apiLog();

} // namespace cinderly::api
