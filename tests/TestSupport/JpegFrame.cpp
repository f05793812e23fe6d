#include "TestSupport/JpegFrame.h"

#include <gtest/gtest.h>

namespace testsupport {

QByteArray jpegClaimingSize(QByteArray jpeg, QSize size)
{
    // The frame header: 0xFF, a code from 0xC0 to 0xC2, the length, the precision, then the height
    // and the width.
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const quint8 code = quint8(jpeg[at + 1]);
        if (code >= 0xC0 && code <= 0xC2) {
            jpeg[at + 5] = char(size.height() >> 8);
            jpeg[at + 6] = char(size.height() & 0xFF);
            jpeg[at + 7] = char(size.width() >> 8);
            jpeg[at + 8] = char(size.width() & 0xFF);
            return jpeg;
        }
        at += 2 + quint8(jpeg[at + 2]) * 256 + quint8(jpeg[at + 3]);
    }
    ADD_FAILURE() << "the JPEG has no frame header";
    return jpeg;
}

} // namespace testsupport
