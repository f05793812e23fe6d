#pragma once

// A document whose one large array member (a whole cook's readings) is read a piece at a time
// rather than parsed whole: the parser's buffers for a text come to several times its size, while
// those for a piece stay small. Only finds where the pieces are; the reader of each piece decides
// how to parse it, and the rest of the document is decoded as usual.

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::json {

struct ArrayPieces
{
    // A run of whole elements: the text from the first one's first byte to the last one's last
    // byte, commas between them included.
    struct Piece
    {
        std::size_t begin = 0;
        std::size_t end = 0;
        // The position of the first element in the array.
        std::size_t firstIndex = 0;
    };

    // The document with the array emptied ("[]"), to decode its other members.
    QByteArray rest;
    // Elements in the array.
    std::size_t count = 0;
    // In order; each at least `pieceBytes` long except the last.
    std::vector<Piece> pieces;

    // The member `key` of the top-level object, cut into pieces of about `pieceBytes`. None when
    // the text is not of that shape as far as a quick look tells (not an object, the member missing,
    // given twice or not an array, a key with escapes, an unbalanced text): then it is decoded
    // whole, which also names whatever is wrong with it. The pieces and the rest are not checked
    // here; their parsers check them.
    static std::optional<ArrayPieces> find(QByteArrayView json, std::string_view key, std::size_t pieceBytes);
};

} // namespace platform::json
