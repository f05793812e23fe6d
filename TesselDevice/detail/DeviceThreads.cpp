/*
 * Registers one Qt post routine per process that stops the credential queue, then the Secret
 * Service thread, when the application object is destroyed.
 */
#include "TesselDevice/detail/DeviceThreads.h"

#include <QtCore/qcoreapplication.h>

#include <mutex>

namespace tessel::detail {

namespace {

void stopDeviceThreads()
{
    stopCredentialQueue();
    stopSecretService();
}

} // namespace

void stopDeviceThreadsAtExit()
{
    static std::once_flag once;
    std::call_once(once, [] { qAddPostRoutine(stopDeviceThreads); });
}

} // namespace tessel::detail
