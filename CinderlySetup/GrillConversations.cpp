// The two conversations built on connect and call: reading a grill's information, and writing the
// ownership nonce. Each closes its link when it ends, except after a failed connect, which has
// closed it already (or found another conversation's link, which is not its to close).

#include "CinderlySetup/GrillBluetooth.h"

#include "CinderlySetup/GrillPasswordCodec.h"

#include <chrono>

namespace cinderly::setup {

namespace {

// A reply can be answered just before the central goes; the conversation then stops there.
void requireAlive(const std::weak_ptr<int> &alive)
{
    if (alive.expired())
        throw BluetoothSetupError::disconnected();
}

GrillBluetooth::FrameBuilder readOnlyRequest(ReadOnlyRPC method)
{
    return [method](qint64 id) { return frame(method, id); };
}

} // namespace

platform::Task<GrillInfo> GrillBluetooth::readInfo(QUuid grill)
{
    co_await connect(grill);
    const std::weak_ptr<int> alive = m_lifetime;
    GrillInfo info;
    try {
        FrameBuilder request = readOnlyRequest(ReadOnlyRPC::sysGetInfo);
        const MongooseReply system = co_await call(std::move(request));
        requireAlive(alive);
        request = readOnlyRequest(ReadOnlyRPC::firmwareVersion);
        const MongooseReply firmware = co_await call(std::move(request));
        requireAlive(alive);
        request = readOnlyRequest(ReadOnlyRPC::time);
        const MongooseReply time = co_await call(std::move(request));
        requireAlive(alive);
        // The replies' error members are not looked at: what a reply lacks stays unknown.
        info.firmware = GrillInfo::firmwareFromResult(firmware.result);
        info.wifiConnected = GrillInfo::wifiConnectedFromResult(system.result);
        info.uptime = GrillInfo::grillTimeFromResult(time.result);
    } catch (...) {
        if (!alive.expired())
            disconnect();
        throw;
    }
    disconnect();
    co_return info;
}

platform::Task<void> GrillBluetooth::writeNonce(NonceWrite write, QUuid grill, std::optional<QString> password)
{
    co_await connect(grill);
    const std::weak_ptr<int> alive = m_lifetime;
    MongooseReply reply;
    try {
        std::optional<QString> encoded;
        if (password && !password->isEmpty()) {
            const platform::Clock::Instant asked = m_clock.now();
            FrameBuilder timeRequest = readOnlyRequest(ReadOnlyRPC::time);
            const MongooseReply time = co_await call(std::move(timeRequest));
            requireAlive(alive);
            const std::optional<double> reading = GrillInfo::grillTimeFromResult(time.result);
            if (!reading)
                throw BluetoothSetupError::invalidReply();
            // The grill's clock when the write arrives: its reading, the time the call took, and a second more.
            const double elapsed = std::chrono::duration<double>(m_clock.now() - asked).count();
            encoded = GrillPasswordCodec::encode(*password, *reading + elapsed + 1);
            if (!encoded)
                throw BluetoothSetupError::invalidReply();
        }
        // A local, not a temporary in the await: GCC 12 destroys those twice.
        FrameBuilder nonceFrame = [write = std::move(write), encoded = std::move(encoded)](qint64 id) { return write.frame(id, encoded); };
        reply = co_await call(std::move(nonceFrame));
        requireAlive(alive);
    } catch (...) {
        if (!alive.expired())
            disconnect();
        throw;
    }
    disconnect();
    if (!reply.isError())
        co_return;
    if (reply.isUnauthorized())
        throw BluetoothSetupError::passwordRejected();
    throw BluetoothSetupError::rpcError(reply.errorCode, reply.errorMessage);
}

} // namespace cinderly::setup
