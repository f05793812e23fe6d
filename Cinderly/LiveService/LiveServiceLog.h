#pragma once

namespace tessel {
class TesselLogger;
}

namespace cinderly::liveservicelog {

// The client's diagnostic events and every mapped failure.
const tessel::TesselLogger &data();
// Live feeds and the time-zone send.
const tessel::TesselLogger &app();
// Alert-device registration.
const tessel::TesselLogger &push();

} // namespace cinderly::liveservicelog
