/*
 * Defines the named refusal reasons once, so that code can compare a received reason with a
 * constant instead of repeating its text. They are defined out here because SpaceRefusal is still
 * incomplete inside its own body and can't hold members of its own type with a value there.
 * Equality is on the whole text, so the spelling must match the store's exactly.
 */
#include "TesselTransport/SpaceRefusal.h"

using namespace Qt::StringLiterals;

namespace tessel {

const SpaceRefusal SpaceRefusal::disabled{u"SPACE_DISABLED"_s};
const SpaceRefusal SpaceRefusal::unknown{u"SPACE_UNKNOWN"_s};
const SpaceRefusal SpaceRefusal::forbidden{u"SPACE_FORBIDDEN"_s};
const SpaceRefusal SpaceRefusal::deviceNotLinked{u"SPACE_DEVICE_NOT_LINKED"_s};
const SpaceRefusal SpaceRefusal::sessionRefused{u"SPACE_SESSION_REFUSED"_s};
const SpaceRefusal SpaceRefusal::notAdmin{u"SPACE_NOT_ADMIN"_s};
const SpaceRefusal SpaceRefusal::notSigner{u"SPACE_NOT_SIGNER"_s};
const SpaceRefusal SpaceRefusal::signature{u"SPACE_SIGNATURE"_s};
const SpaceRefusal SpaceRefusal::deviceGone{u"SPACE_DEVICE_GONE"_s};
const SpaceRefusal SpaceRefusal::format{u"SPACE_FORMAT"_s};
// The answer check in SpaceStoreClient.cpp compares received reasons with this text, noBlob and
// codePending; changing one of them turns an expected answer into a thrown refusal.
const SpaceRefusal SpaceRefusal::stale{u"SPACE_STALE"_s};
const SpaceRefusal SpaceRefusal::noBlob{u"SPACE_NO_BLOB"_s};
const SpaceRefusal SpaceRefusal::tooLarge{u"SPACE_TOO_LARGE"_s};
const SpaceRefusal SpaceRefusal::accountMismatch{u"SPACE_ACCOUNT_MISMATCH"_s};
const SpaceRefusal SpaceRefusal::deviceLimit{u"SPACE_DEVICE_LIMIT"_s};
const SpaceRefusal SpaceRefusal::limit{u"SPACE_LIMIT"_s};
const SpaceRefusal SpaceRefusal::deviceUnknown{u"SPACE_DEVICE_UNKNOWN"_s};
const SpaceRefusal SpaceRefusal::notLastDevice{u"SPACE_NOT_LAST_DEVICE"_s};
const SpaceRefusal SpaceRefusal::alreadyListed{u"SPACE_ALREADY_LISTED"_s};
const SpaceRefusal SpaceRefusal::codeInvalid{u"SPACE_CODE_INVALID"_s};
const SpaceRefusal SpaceRefusal::codePending{u"SPACE_CODE_PENDING"_s};
const SpaceRefusal SpaceRefusal::rateLimited{u"SPACE_RATE_LIMITED"_s};
const SpaceRefusal SpaceRefusal::codeTaken{u"SPACE_CODE_TAKEN"_s};
const SpaceRefusal SpaceRefusal::codeLimit{u"SPACE_CODE_LIMIT"_s};
const SpaceRefusal SpaceRefusal::requestLimit{u"SPACE_REQUEST_LIMIT"_s};

} // namespace tessel
