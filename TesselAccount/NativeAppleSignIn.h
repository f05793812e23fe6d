#pragma once

#include "TesselAccount/AppleAuthorization.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qpointer.h>
#include <QtGui/qwindow.h>

namespace tessel {

// Runs one native Sign in with Apple request for a window. This system has no native Sign in with
// Apple, so every request fails as not handled; the browser sign-in is the one this build offers.
class NativeAppleSignIn
{
public:
    explicit NativeAppleSignIn(QPointer<QWindow> anchor);

    const QPointer<QWindow> &anchor() const { return m_anchor; }

    // Throws AppleAuthorizationError.
    platform::Task<AppleAuthorization> perform(AppleIDRequest request);

private:
    QPointer<QWindow> m_anchor;
};

} // namespace tessel
