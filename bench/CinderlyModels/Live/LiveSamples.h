#pragma once

// What the service sends for one long cook, built once per run.

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace samples {

// 72 hours at 15-second resolution: 17,280 points of the grill and four probes.
inline constexpr int seriesPoints = 72 * 3600 / 15;

const QByteArray &readingSeries72Hours();

// The same cook at one reading a second: 259,200 points, about 25 MB, what an export or a
// comparison of whole cooks reads.
inline constexpr int secondPoints = 72 * 3600;
const QByteArray &readingSeries72HoursBySecond();

// A live socket's traffic: a greeting, then mostly readings with state, command, event, mark,
// alert and keep-alive frames between them.
QList<QString> realtimeBurst(int count);

} // namespace samples
