#pragma once

// What can be told wrong of a laid-out page by walking its items once: siblings a layout placed
// over each other or out of it, text cut short beside room it could have had, symbol-only buttons
// narrower than high, buttons of one row at different heights, plain Repeaters in layouts, and caps
// drawn larger than the text they label.

#include <QtCore/qstringlist.h>

class QQuickItem;

namespace cinderly {

// One line per fault, naming the items by objectName (else by type) and text; empty when the page
// is sound.
QStringList layoutFaults(const QQuickItem &page);

} // namespace cinderly
