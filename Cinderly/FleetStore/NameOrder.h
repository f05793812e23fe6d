#pragma once

#include "Cinderly/Domain/Smoker.h"

#include <QtCore/qlist.h>

namespace cinderly {

// Smokers in the order a file browser lists names: case ignored, runs of digits compared by
// value ("a9" before "a10"); equal names keep their order.
QList<Smoker> sortedByName(QList<Smoker> smokers);

} // namespace cinderly
