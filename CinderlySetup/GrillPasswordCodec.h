#pragma once

#include <QtCore/qglobal.h>
#include <QtCore/qstring.h>

#include <array>
#include <optional>

namespace cinderly::setup {

// How the grill password travels inside the nonce write: random padding, a 0xFF marker and the
// password's UTF-8 bytes, XOR-ed with a rolling key stream made from a scramble table and the
// grill's clock, written as lower-case hexadecimal. Anyone who can ask the grill its time can undo
// it: it keeps the password off the air in plain bytes, nothing more.
namespace GrillPasswordCodec {

using Table = std::array<quint8, 8>;
using KeyStream = std::array<quint8, 8>;
using Padding = std::array<quint8, 16>;

inline constexpr qsizetype paddingLength = 16;

// The table the controllers' firmware decodes with: another value makes every grill refuse the
// password.
extern const Table scrambleTable;

// The same for every grill time in one 10-second window. Nothing for a time that is not finite or
// whose window does not fit a signed 64-bit count.
std::optional<KeyStream> keyStream(double grillTime, const Table &table = scrambleTable);

// Fresh padding unless given; given padding may not hold the byte 255. Nothing when the grill time
// has no key stream or the padding holds 255.
std::optional<QString> encode(const QString &password, double grillTime, std::optional<Padding> padding = std::nullopt,
                              const Table &table = scrambleTable);
// Nothing for text of odd length, a pair that is not hexadecimal, no marker, bytes that are not
// UTF-8, or a grill time without a key stream.
std::optional<QString> decode(const QString &text, double grillTime, const Table &table = scrambleTable);

// 16 bytes, each drawn uniformly from 0 to 254.
Padding randomPadding();

} // namespace GrillPasswordCodec

} // namespace cinderly::setup
