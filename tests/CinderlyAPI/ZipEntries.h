#pragma once

// The entries of a downloaded export, read from the ZIP's central directory by name. The running
// test fails on what no archive of an export may hold: a name twice, an entry whose CRC-32 (checked
// with zlib) does not match its bytes, or bytes that are no ZIP at all.

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <map>

namespace apitest {

std::map<QString, QByteArray> zipEntries(const QByteArray &zip);

} // namespace apitest
