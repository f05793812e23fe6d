#pragma once

// Bytes in JSON: a string of padded standard Base64 (RFC 4648, section 4).

#include <QtCore/qbytearray.h>

#include <string_view>

namespace platform::json {

class Writer;

namespace detail {

void writeBase64(Writer &writer, const QByteArray &bytes);
// Throws DecodeError (DataCorrupted) for anything but padded standard Base64.
QByteArray readBase64(std::string_view text);

} // namespace detail

} // namespace platform::json
