#pragma once

#include <QtCore/qcollator.h>

namespace cinderly {

// Names ordered as the file browser lists them: letter case ignored, runs of digits compared by
// value ("a9" before "a10"). The C locale compares code points and ignores numbers; such a system
// still expects the browser's order, so it gets English rules.
QCollator fileNameCollator();

} // namespace cinderly
