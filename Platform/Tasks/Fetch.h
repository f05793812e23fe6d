#pragma once

// One HTTP exchange in a task, with the reply owned by the task:
//
//     platform::FetchRequest request{.url = url, .maxBytes = 64 * 1024, .idle = 12s, .total = 30s};
//     request.headers.append({"Accept", "application/json"});
//     const platform::FetchResponse answer = co_await platform::fetch(std::move(request));
//
// Every answer comes back, whatever its status: a redirect is the answer itself and is never
// followed, no cookie is sent or kept and no cache is consulted or filled. Cancelling the task
// aborts the exchange at once (CancellationError); every other way of ending without an answer is
// a FetchError that names the limit or the failure. A large download goes to a sink instead of
// memory: `co_await platform::fetch(std::move(request), &saveFile);`, then commit the file.

#include "Platform/Tasks/FetchError.h"
#include "Platform/Tasks/FetchRequest.h"
#include "Platform/Tasks/FetchResponse.h"
#include "Platform/Tasks/Task.h"

class QIODevice;

namespace platform {

Task<FetchResponse> fetch(FetchRequest request);

// The body of a 2xx answer is written to the sink as it arrives; the body of any other answer (a
// refusal's text) stays in memory, under the same byte limit. The sink must stay open until the
// task ends; a write it refuses, or the sink going away, fails the exchange with sinkFailed, and
// whatever it holds then is incomplete.
Task<FetchResponse> fetch(FetchRequest request, QIODevice *sink);

// Connections send without the send delay (TCP_NODELAY), which otherwise holds each piece of a
// request until the previous one is acknowledged. Turned off only by the benchmarks that show what
// it saves; for connections opened after the call.
void setFetchSendsWithoutDelay(bool withoutDelay);

} // namespace platform
