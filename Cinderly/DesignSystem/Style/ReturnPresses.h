#pragma once

class QQuickItem;

namespace cinderly {

// Return and Enter press the button, card or row that has the keyboard focus, as Space does: GNOME
// and KDE press a focused button with either. A focused text field, check box, switch or radio
// button leaves them to the sheet's or dialog's default button. pressWithReturn() does it for every
// window of the program from then on (once is enough; useCinderlyStyle() calls it).
void pressWithReturn();
// Whether Return presses the item while it has the focus.
bool returnPresses(const QQuickItem &item);

} // namespace cinderly
