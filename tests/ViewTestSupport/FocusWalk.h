#pragma once

// What a keyboard user meets in a window: the stops Tab goes through, whether each shows its focus
// ring whole (nothing drawn over it, nothing clipping it, inside the window), and whether every
// control a pointer can reach is among the stops.
//
//     const viewtest::FocusWalk walk = viewtest::walkTabStops(window);
//     EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
//
// The walk presses Tab from the window's present focus until the focus comes round to the first
// stop again (a multi-line text field, which keeps Tab for itself, is left with Ctrl+Tab, as the
// desktop's are), drawing the window at each stop.

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

class QImage;
class QQuickItem;
class QQuickWindow;

namespace viewtest {

struct FocusWalkOptions
{
    // The controls a pointer reaches that Tab must reach as well: those at or under this item;
    // null: those of the open modal sheet or dialog on top, else every control of the window.
    QQuickItem *within = nullptr;
    // The most stops before the walk counts the focus as never coming round.
    int limit = 400;
};

struct FocusStop
{
    QPointer<QQuickItem> item;
    QString name;
    // Where its ring was drawn, in window coordinates; empty when it showed none.
    QRectF ring;
};

struct FocusWalk
{
    QList<FocusStop> stops;
    // Each naming its stop or control: a stop without a ring, a ring covered or cut, a control Tab
    // never reached, a Tab that never came round.
    QStringList faults;
};

FocusWalk walkTabStops(QQuickWindow &window, const FocusWalkOptions &options = {});

// How a fault names an item: its class, objectName, accessible name or text, and place.
QString describe(const QQuickItem &item);

// Whether a pointer reaches the item as a control: a button, field, slider, box or a click area,
// shown and enabled (scroll bars are the views' own).
bool takesPointer(const QQuickItem &item);
// Every such control at or under `root`, in tree order.
QList<QQuickItem *> pointerControls(QQuickItem &root);

// The item of the modal popup (sheet, dialog) open on top under `root`, which alone takes the
// pointer; null when none is open.
QQuickItem *topModalPopup(QQuickItem &root);
// Whether the item is part of a popup.
bool inPopup(const QQuickItem &item);

// The part of the item the window shows, in window coordinates: its rectangle cut by every
// clipping item around it; empty when none shows.
QRectF shownRect(const QQuickItem &item);

// The visible focus ring of the control that holds the focus at `focused`; null when none shows.
QQuickItem *shownRing(QQuickItem &focused);
// The share (0 to 1) of the ring's outline a grab of the window shows in the ring's colour.
double ringShownShare(const QImage &picture, const QQuickItem &ring);

} // namespace viewtest
