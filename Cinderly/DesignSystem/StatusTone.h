#pragma once

// The colour role of badges, banners and status texts. It names a role, not a state: each view that
// takes a tone decides which palette colours the tone gets.
//
// QML reads only enumerators that start with a capital, so these do.

#include "Cinderly/DesignSystem/DynamicColor.h"

#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

namespace StatusToneType {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusTone)

enum class StatusTone { Live, Stale, Info, Neutral, Quiet, Alarm };
Q_ENUM_NS(StatusTone)

} // namespace StatusToneType

using StatusTone = StatusToneType::StatusTone;

// The foreground a badge gives a tone; quiet takes the platform's secondary colour.
const DynamicColor &toneForeground(StatusTone tone);
// The fill a badge gives a tone; none for quiet, which has no background.
std::optional<DynamicColor> toneFill(StatusTone tone);

} // namespace cinderly
