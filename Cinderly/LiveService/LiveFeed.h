#pragma once

#include "CinderlyLive/LiveSession.h"
#include "CinderlyLive/LiveState.h"

#include "Platform/Tasks/TaskHandle.h"

#include <memory>

namespace cinderly {

// One smoker followed live: its session, the task that carries the session's events into the
// service, and the smoker's merged live state.
struct LiveFeed
{
    std::shared_ptr<live::LiveSession> session;
    platform::TaskHandle<void> task;
    live::LiveState state;
};

} // namespace cinderly
