#pragma once

#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

namespace cinderly {

struct Smoke;

// The headline shown for a smoke: the service's own until the smoke is loaded with phases, then
// its first food and how long it took (done) or is planned to take ("12.5 lb brisket + 2 more ·
// 6 h 40 min").
QString smokeDisplayHeadline(const Smoke &smoke, const QLocale &locale = QLocale(),
                             const QTimeZone &zone = QTimeZone::systemTimeZone());

} // namespace cinderly
