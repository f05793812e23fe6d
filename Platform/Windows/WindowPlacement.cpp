#include "Platform/Windows/WindowPlacement.h"

#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtGui/qwindow.h>

#include <algorithm>

namespace platform {

QRect keptWithin(QRect frame, const QRect &room)
{
    if (room.isEmpty())
        return frame;
    frame.moveLeft(std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())));
    frame.moveTop(std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
    return frame;
}

QRect centredPlacement(const QRect &anchor, const QRect &room, QSize size, QSize minimum, const QMargins &margins)
{
    QSize outer = size.grownBy(margins);
    if (!room.isEmpty()) {
        const QSize smallest = minimum.grownBy(margins);
        outer.setWidth(std::max(std::min(outer.width(), room.width()), smallest.width()));
        outer.setHeight(std::max(std::min(outer.height(), room.height()), smallest.height()));
    }
    QRect frame(QPoint(), outer);
    frame.moveCenter((anchor.isEmpty() ? room : anchor).center());
    return keptWithin(frame, room);
}

bool placesWindows()
{
    // A Wayland compositor places windows itself and tells no client where.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void placeNewWindow(QWindow &window, const QWindow *anchor)
{
    const bool anchored = anchor && anchor->isVisible();
    QScreen *screen = anchored ? anchor->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window's decorations are known once it has been shown; before that, the anchor's are the
    // window manager's for a window of the same kind (a frameless anchor tells none).
    const QMargins own = window.frameMargins();
    const QMargins margins = !own.isNull() || !anchored ? own : anchor->frameMargins();
    const QRect frame = centredPlacement(anchored ? anchor->frameGeometry() : QRect(), screen->availableGeometry(),
                                         window.size(), window.minimumSize(), margins);
    window.setScreen(screen);
    window.resize(frame.size().shrunkBy(margins));
    window.setFramePosition(frame.topLeft());
}

} // namespace platform
