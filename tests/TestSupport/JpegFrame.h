#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qsize.h>

namespace testsupport {

// The JPEG with its frame header claiming another size, its scans unchanged: a small file that
// says it is a huge picture. A JPEG without a frame header fails the test and comes back as it was.
QByteArray jpegClaimingSize(QByteArray jpeg, QSize size);

} // namespace testsupport
