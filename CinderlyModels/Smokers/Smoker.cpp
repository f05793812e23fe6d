/*
 * Answers whether a smoker offers a command and decodes the tagged source of a create request. The
 * decoder reads "kind" first, then hands the same element to the decoder of the matching
 * alternative.
 */
#include "CinderlyModels/Smokers/Smoker.h"

#include "CinderlyModels/Smokers/TaggedObject.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::models {

bool Smoker::offers(CommandKind kind) const
{
    return std::find(offeredCommands.begin(), offeredCommands.end(), kind) != offeredCommands.end();
}

void jsonDecode(const platform::json::Element &element, CreateSmokerRequest::Source &source)
{
    using Source = CreateSmokerRequest::Source;
    const std::string_view kind = tagged::readTag(element, "kind");
    if (kind == Source::VendorAccount::jsonTag) {
        // The emplace discards the old alternative before decoding starts, so a failure here
        // leaves the source holding a new, possibly half-filled one.
        platform::json::decodeValue(element, source.value.emplace<Source::VendorAccount>());
    } else if (kind == Source::Bluetooth::jsonTag) {
        platform::json::decodeValue(element, source.value.emplace<Source::Bluetooth>());
    } else {
        auto error = platform::json::DecodeError::dataCorrupted(u"Unknown source kind."_s);
        // Puts "kind" in the error's path, as readTag does for a missing tag.
        error.prependKey("kind");
        throw error;
    }
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::LiveBrief::Probe);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::LiveBrief);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Smoker);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateSmokerRequest::Source);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateSmokerRequest);
