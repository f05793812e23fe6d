#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace platform::json {

// The elements of a JSON array as they stand in its text, found by the grammar alone (RFC 8259),
// so that a file of entries can keep one the parser refuses (a number past the range of a double,
// an escaped lone surrogate) exactly as it was written. Nothing when the text is not one JSON
// array. The views point into `text`.
std::optional<std::vector<std::string_view>> arrayElementTexts(std::string_view text);

// One member of a JSON object as it stands in its text: the key between its quotes, escapes left
// as written, and the value's text.
struct MemberText
{
    std::string_view key;
    std::string_view value;
};

// The members of a JSON object, found the same way, so that a file's list can be read entry by
// entry. Nothing when the text is not one JSON object.
std::optional<std::vector<MemberText>> objectMemberTexts(std::string_view text);

} // namespace platform::json
