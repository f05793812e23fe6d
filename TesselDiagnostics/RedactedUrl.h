#pragma once

#include <QtCore/qbytearray.h>

#include <string_view>

namespace tessel::redaction {

inline constexpr std::string_view marker = "<redacted>";

// Appends a web address with its secrets replaced: the user part of the authority, every path
// segment, every query value and the fragment. The host and port stay, so support can tell which
// service was called.
void appendRedactedUrl(QByteArray &out, std::string_view authority, std::string_view rest);

} // namespace tessel::redaction
