#include "TesselCore/TesselProcessPolicy.h"

#include <csignal>

namespace tessel {

void TesselProcessPolicy::ignoreBrokenPipeSignal()
{
    std::signal(SIGPIPE, SIG_IGN);
}

} // namespace tessel
