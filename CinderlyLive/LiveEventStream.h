#pragma once

#include "CinderlyLive/EventQueue.h"
#include "CinderlyLive/LiveEvent.h"

namespace cinderly::live {

// The events of one live session, in order, until after ended(_).
using LiveEventStream = EventQueue<LiveEvent>;

} // namespace cinderly::live
