#pragma once

#include <QtCore/qstring.h>

namespace cinderly {

// A food's weight with at most two decimals and a full stop whatever the locale, trailing zeros
// dropped, and the unit text: "12.5 lb", "12 lb", "0 lb".
QString weightText(const QString &unit, double weight);

} // namespace cinderly
