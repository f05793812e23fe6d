#pragma once

// Where a window opens that has no place of its own yet: centred on the window it comes from and
// kept inside the screen's available area, clear of panels and docks.

#include <QtCore/qmargins.h>
#include <QtCore/qrect.h>

class QWindow;

namespace platform {

// The frame moved, not resized, so that it lies inside `room`; a frame larger than the room keeps
// its top left corner in it.
QRect keptWithin(QRect frame, const QRect &room);

// The frame of a window of `size` (at least `minimum`) whose decorations take `margins`, centred
// on `anchor` and kept within `room`; a window taller or wider than the room is made smaller, down
// to its minimum. Positions and sizes are of the frame, decorations included.
QRect centredPlacement(const QRect &anchor, const QRect &room, QSize size, QSize minimum, const QMargins &margins);

// Places a window not shown yet: centred on `anchor` (a shown window) on its screen, or on the
// primary screen without one. Where the windowing system places windows itself (placesWindows()
// false), the place asked for is not kept.
void placeNewWindow(QWindow &window, const QWindow *anchor);

// Whether the windowing system lets a program place its windows and tells it where they are: not
// on Wayland, whose compositor does both itself.
bool placesWindows();

} // namespace platform
