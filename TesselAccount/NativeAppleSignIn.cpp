/*
 * Fails each request as not handled; the anchor is kept but not used here.
 */
#include "TesselAccount/NativeAppleSignIn.h"

#include <utility>

namespace tessel {

NativeAppleSignIn::NativeAppleSignIn(QPointer<QWindow> anchor) : m_anchor(std::move(anchor)) {}

platform::Task<AppleAuthorization> NativeAppleSignIn::perform(AppleIDRequest request)
{
    static_cast<void>(request);
    throw AppleAuthorizationError(AppleAuthorizationError::Code::notHandled);
    // Never reached, but it makes this a coroutine, so the throw goes through the task's promise.
    co_return AppleAuthorization{};
}

} // namespace tessel
