#pragma once

namespace devhttp {
class StateFiles;
}

namespace devservices {

class CinderlyDevService;
class TesselDevService;

// Both doubles kept in one state, as the development services program keeps them: the Tessel
// double's parts, then the Cinderly one's, and a save scheduled after each change of either. The
// caller restores the state; each double and the state outlive the connection.
void keepBoth(devhttp::StateFiles &state, TesselDevService &tessel, CinderlyDevService &cinderly);

} // namespace devservices
