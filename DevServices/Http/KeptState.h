#pragma once

#include "DevServices/Http/StateFiles.h"

#include "Platform/Json/Json.h"

#include <functional>
#include <stdexcept>

namespace devhttp {

// A file of kept state as one described record with a "version" member: `take` copies the state
// on the main thread, the writer encodes the copy; a file of another version does not decode, nor one
// that `check` throws for (before anything is put in place).
template<class State>
StatePart keptState(QString name, platform::json::Form form, std::function<State()> take, std::function<void(State)> put,
                    std::function<void(const State &)> check = {})
{
    return {std::move(name),
            [take = std::move(take), form] {
                return std::function<QByteArray()>([state = take(), form] { return platform::json::encode(state, form); });
            },
            [put = std::move(put), check = std::move(check)](const QByteArray &bytes) {
                State state = platform::json::decode<State>(bytes);
                if (state.version != State::currentVersion)
                    throw std::runtime_error("a kept state of another version");
                if (check)
                    check(state);
                return std::function<void()>([put, state = std::move(state)]() mutable { put(std::move(state)); });
            }};
}

} // namespace devhttp
