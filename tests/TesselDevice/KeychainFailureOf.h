#pragma once

#include "TesselDevice/KeychainCalls.h"
#include "TesselDevice/KeychainFailure.h"

#include <QtCore/qglobal.h>

namespace devicetest {

// The status of the KeychainFailure `action` throws, or 0 when it throws none.
template<class Action>
qint32 failureOf(Action action)
{
    try {
        action();
    } catch (const tessel::KeychainFailure &failure) {
        return failure.status();
    }
    return tessel::KeychainStatus::success;
}

} // namespace devicetest
