#pragma once

// The module's two process-wide threads stop when the application object goes: the credential queue
// first, since its work may still be waiting on the Secret Service thread.

namespace tessel::detail {

// Idempotent; called by whichever of the two threads starts first.
void stopDeviceThreadsAtExit();

void stopCredentialQueue();
void stopSecretService();

} // namespace tessel::detail
