#pragma once

// Actions of the Cinderly services answer with a TesselUI ActionResult, their failures worded as the
// services word them.

#include "TesselUI/ActionResult.h"

#include <exception>

namespace cinderly {

using ActionResult = tessel::ActionResult;

// A failure's sentence: the live service's own, else that the service could not be reached. The
// service's own cancellation settles as cancelled, with no sentence.
ActionResult::Settlement serviceFailure(const std::exception_ptr &failure);

template<class T, class Settle>
ActionResult *startAction(QObject *owner, QObject *server, platform::Task<T> action, Settle settle)
{
    return ActionResult::start(owner, server, std::move(action), std::move(settle), &serviceFailure);
}

} // namespace cinderly
