/*
 * Walks a window's Tab stops as a keyboard user would and lists what goes wrong. Each press is
 * followed by a drawing of the window; the focused item's ring is looked up in the item tree, and
 * its outline is then sampled in the picture, which shows whether anything covers or cuts it.
 * After the walk the controls a pointer can use are gathered from the tree and matched against the
 * stops. Qt Quick types are told apart by class name through inherits(), so a name that matches no
 * class simply never applies.
 */
#include "ViewTestSupport/FocusWalk.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qaccessible.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <cmath>

namespace viewtest {

namespace {

// A ring's stroke drawn over anything else differs from its colour by more than this in a channel.
constexpr int ringTolerance = 48;
// What of its outline a ring must show: a little goes to the rounding of its straight sides.
constexpr double ringShownEnough = 0.9;

// SaveButton_QMLTYPE_12 becomes SaveButton. A name without the suffix, or one that starts with it,
// stays whole.
QString className(const QObject &object)
{
    QString name = QString::fromLatin1(object.metaObject()->className());
    // A QML type's class is named after the component it came from, with a suffix of its own.
    if (const qsizetype suffix = name.indexOf(QLatin1String("_QML")); suffix > 0)
        name.truncate(suffix);
    return name;
}

// Depth first, the item itself before its children. A hidden item ends its branch, and the ring is
// known by its objectName alone.
QQuickItem *visibleRingUnder(QQuickItem &item)
{
    if (!item.isVisible())
        return nullptr;
    if (item.objectName() == QLatin1String("focusRing"))
        return &item;
    for (QQuickItem *child : item.childItems()) {
        if (QQuickItem *ring = visibleRingUnder(*child))
            return ring;
    }
    return nullptr;
}

// Each channel is held to the tolerance by itself: for a ring with red 200, a pixel's red may be
// 152 to 248, and one channel beyond its range is enough to refuse the pixel.
bool shownInRing(const QColor &pixel, const QColor &ring)
{
    return std::abs(pixel.red() - ring.red()) <= ringTolerance && std::abs(pixel.green() - ring.green()) <= ringTolerance
        && std::abs(pixel.blue() - ring.blue()) <= ringTolerance;
}

// The list or grid view around the item: Tab stops once in it, the arrow keys go through its rows.
const QQuickItem *itemView(const QQuickItem &item)
{
    for (const QQuickItem *at = item.parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickItemView"))
            return at;
    }
    return nullptr;
}

// Whether some stop accounts for the control, directly or through the item or view it belongs to.
bool reached(const QQuickItem &control, const QList<FocusStop> &stops)
{
    const QQuickItem *view = itemView(control);
    for (const FocusStop &stop : stops) {
        const QQuickItem *item = stop.item.data();
        // The stop's item may have been destroyed since the walk passed it; the guarded pointer is
        // then null.
        if (!item)
            continue;
        // The stop itself, a click area inside it, or the box around its field (a spin box's).
        if (item == &control || item->isAncestorOf(&control))
            return true;
        // Buttons are left out: a field that takes the focus inside a button doesn't let the
        // keyboard press the button.
        if (control.isAncestorOf(item) && !control.inherits("QQuickAbstractButton"))
            return true;
        // One stop inside a view covers all the controls in it. A stop on the view itself was
        // already accepted above, as an ancestor of the control.
        if (view && view->isAncestorOf(item))
            return true;
    }
    return false;
}

void collectModalPopups(QQuickItem &item, QList<QQuickItem *> &found)
{
    if (!item.isVisible())
        return;
    // `modal` belongs to the popup object, which is the QObject parent of this item and not its
    // parent in the visual tree.
    if (item.inherits("QQuickPopupItem") && item.parent() && item.parent()->property("modal").toBool())
        found.append(&item);
    for (QQuickItem *child : item.childItems())
        collectModalPopups(*child, found);
}

void collectControls(QQuickItem &item, QList<QQuickItem *> &found)
{
    // Opacity passes down to children, so nothing under a fully transparent item shows either.
    if (!item.isVisible() || item.opacity() <= 0)
        return;
    // The search goes on below a control that was found, so a click area inside a button is listed
    // beside the button; reached() accepts it through the stop around it.
    if (takesPointer(item))
        found.append(&item);
    for (QQuickItem *child : item.childItems())
        collectControls(*child, found);
}

} // namespace

// The accessible name comes first and the `text` property stands in when it is empty. A result
// reads like: SaveButton save "Save" at 12,40, with the text cut at 40 characters and the place
// rounded.
QString describe(const QQuickItem &item)
{
    QString text;
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(&item)))
        text = accessible->text(QAccessible::Name);
    if (text.isEmpty())
        text = item.property("text").toString();
    const QPointF at = item.mapToScene(QPointF(0, 0));
    QString name = className(item);
    if (!item.objectName().isEmpty())
        name += QLatin1Char(' ') + item.objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"") + text.left(40) + QLatin1Char('"');
    return name + QStringLiteral(" at %1,%2").arg(qRound(at.x())).arg(qRound(at.y()));
}

bool takesPointer(const QQuickItem &item)
{
    if (!item.isVisible() || !item.isEnabled() || item.width() <= 0 || item.height() <= 0)
        return false;
    // A view's own scroll bars; the window's menu bar, which its mnemonics reach (Alt and a letter).
    if (item.inherits("QQuickScrollBar") || item.inherits("QQuickScrollIndicator") || item.inherits("QQuickMenuBarItem"))
        return false;
    // Base classes are enough, as inherits() also accepts what derives from them: check boxes and
    // item delegates are abstract buttons.
    static const char *const controls[] = {"QQuickAbstractButton", "QQuickSlider", "QQuickRangeSlider", "QQuickSpinBox",
                                           "QQuickComboBox", "QQuickDial", "QQuickTumbler"};
    for (const char *control : controls) {
        if (item.inherits(control))
            return true;
    }
    if (item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit"))
        return !item.property("readOnly").toBool();
    // The property is a bit mask, so an area that takes the left button among others counts, and
    // one for the right button alone doesn't.
    const auto clicks = [](const QObject &object) { return (object.property("acceptedButtons").toInt() & Qt::LeftButton) != 0; };
    if (item.inherits("QQuickMouseArea"))
        return clicks(item);
    // Pointer handlers aren't items: they are found among the QObject children, not in
    // childItems().
    for (const QObject *child : item.children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool() && clicks(*child))
            return true;
    }
    return false;
}

QList<QQuickItem *> pointerControls(QQuickItem &root)
{
    QList<QQuickItem *> found;
    collectControls(root, found);
    return found;
}

bool inPopup(const QQuickItem &item)
{
    for (const QQuickItem *at = &item; at; at = at->parentItem()) {
        if (at->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

QQuickItem *topModalPopup(QQuickItem &root)
{
    QList<QQuickItem *> popups;
    collectModalPopups(root, popups);
    // The overlay stacks its popups by z, the later one above on a tie.
    QQuickItem *top = nullptr;
    for (QQuickItem *popup : std::as_const(popups)) {
        if (!top || popup->z() >= top->z())
            top = popup;
    }
    return top;
}

// Starts from the whole rectangle and narrows it at each clipping ancestor, then at the window. An
// item from x 150 to 250 under a clip that ends at 200 keeps 150 to 200.
QRectF shownRect(const QQuickItem &item)
{
    QRectF shown = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    for (const QQuickItem *around = item.parentItem(); around; around = around->parentItem()) {
        if (around->clip())
            shown &= around->mapRectToScene(QRectF(0, 0, around->width(), around->height()));
    }
    if (const QQuickWindow *window = item.window())
        shown &= QRectF(0, 0, window->width(), window->height());
    // Rectangles that don't overlap leave nothing valid, which is returned as a plain empty
    // rectangle.
    return shown.isValid() ? shown : QRectF();
}

QQuickItem *shownRing(QQuickItem &focused)
{
    // Inside the item that holds the focus, or inside the control around it (a spin box's field).
    for (QQuickItem *at = &focused; at; at = at->parentItem()) {
        if (QQuickItem *ring = visibleRingUnder(*at))
            return ring;
        // The nearest control is still searched before the climb ends. Going further up could find
        // a ring that belongs to another control.
        if (at->inherits("QQuickControl"))
            break;
    }
    return nullptr;
}

// Samples points along the four straight sides and returns the share found in the ring's colour;
// the rounded corners are left out. A ring of 100 by 40 with radius 10 has 41 points on each long
// side and 11 on each short one, 104 in all. With one long side covered, 63 of 104 remain, about
// 61%.
double ringShownShare(const QImage &picture, const QQuickItem &ring)
{
    const QColor colour = ring.property("strokeColor").value<QColor>();
    const qreal stroke = std::max<qreal>(1, ring.property("strokeWidth").toReal());
    const qreal width = ring.width();
    const qreal height = ring.height();
    // Capped at half of each side so that no straight part gets a negative length: a radius of 30
    // on a ring of 20 by 40 becomes 10.
    const qreal radius = std::min({ring.property("radius").toReal(), width / 2, height / 2});
    // The grabbed picture is in device pixels, the scene in logical ones: at a ratio of 2, scene x
    // 10.5 is pixel 21.
    const qreal dpr = ring.window() ? ring.window()->effectiveDevicePixelRatio() : 1;
    int shown = 0;
    int total = 0;
    // A point of the stroke, `inward` along the side's normal from the ring's edge: one of three
    // depths across the stroke falls on a pixel it covers whole.
    const auto sample = [&](QPointF edge, QPointF inward) {
        ++total;
        // A stroke of 2 is tried at depths 0.5, 1 and 1.5. The first match counts the point once
        // and ends the search.
        for (const qreal depth : {0.5, stroke / 2, stroke - 0.5}) {
            const QPointF scene = ring.mapToScene(edge + inward * depth) * dpr;
            const QPoint pixel(int(std::floor(scene.x())), int(std::floor(scene.y())));
            // A point outside the picture stays in the total without counting as shown, so a ring
            // cut by the window's edge loses share.
            if (picture.rect().contains(pixel) && shownInRing(picture.pixelColor(pixel), colour)) {
                ++shown;
                return;
            }
        }
    };
    // Along the straight part of each side, two points apart.
    const auto side = [&](QPointF from, QPointF to, QPointF inward) {
        const QPointF along = to - from;
        const qreal length = std::hypot(along.x(), along.y());
        const int steps = std::max(1, int(length / 2));
        // Both ends are sampled, so there is one point more than steps: a length of 80 gives 40
        // steps and 41 points.
        for (int step = 0; step <= steps; ++step)
            sample(from + along * (qreal(step) / steps), inward);
    };
    side(QPointF(radius, 0), QPointF(width - radius, 0), QPointF(0, 1));
    side(QPointF(radius, height), QPointF(width - radius, height), QPointF(0, -1));
    side(QPointF(0, radius), QPointF(0, height - radius), QPointF(1, 0));
    side(QPointF(width, radius), QPointF(width, height - radius), QPointF(-1, 0));
    return total > 0 ? double(shown) / total : 0;
}

// Ends at the first stop met again, at the limit, or at a Tab that goes wrong. A missing or
// covered ring is noted and the walk goes on. The check for unreached controls runs in every case,
// against the stops gathered so far.
FocusWalk walkTabStops(QQuickWindow &window, const FocusWalkOptions &options)
{
    FocusWalk walk;
    const auto draw = [&window] {
        QCoreApplication::processEvents();
        // Drawing polishes and lays out what the focus moved first.
        window.grabWindow();
        // The first grab can set off further events, so they run before the second grab, which is
        // the picture returned.
        QCoreApplication::processEvents();
        return window.grabWindow();
    };
    draw();
    bool cameRound = false;
    for (int press = 0; press < options.limit; ++press) {
        // Taken before the key press: it decides which key to send and is compared with the new
        // focus afterwards.
        QQuickItem *before = window.activeFocusItem();
        // A multi-line field keeps Tab for itself and lets go with Ctrl+Tab.
        const bool keepsTab = before && before->inherits("QQuickTextEdit") && !before->property("readOnly").toBool();
        QTest::keyClick(&window, Qt::Key_Tab, keepsTab ? Qt::ControlModifier : Qt::NoModifier);
        const QImage picture = draw();
        QQuickItem *focused = window.activeFocusItem();
        if (!focused || focused == window.contentItem()) {
            walk.faults.append(QStringLiteral("Tab leaves the focus nowhere after ")
                               + (before ? describe(*before) : QStringLiteral("the start")));
            break;
        }
        // Has to come before the check for an unmoved focus. In a window with a single stop, Tab
        // returns to that same item, which is a full round and not a stuck Tab.
        if (!walk.stops.isEmpty() && focused == walk.stops.first().item) {
            cameRound = true;
            break;
        }
        if (focused == before) {
            walk.faults.append(QStringLiteral("Tab stays at ") + describe(*focused));
            break;
        }
        // Catches a loop that leaves out the first stop, such as A, B, C, B, which would otherwise
        // run on to the limit.
        if (std::any_of(walk.stops.cbegin(), walk.stops.cend(), [&](const FocusStop &stop) { return stop.item == focused; })) {
            walk.faults.append(QStringLiteral("Tab goes round without its first stop, from ") + describe(*focused));
            break;
        }
        FocusStop stop{focused, describe(*focused), {}};
        // Looked up after the drawing, when the ring has had its chance to appear for the new
        // focus.
        if (QQuickItem *ring = shownRing(*focused)) {
            stop.ring = ring->mapRectToScene(QRectF(0, 0, ring->width(), ring->height()));
            const double share = ringShownShare(picture, *ring);
            if (share < ringShownEnough) {
                walk.faults.append(QStringLiteral("%1 shows %2% of its focus ring")
                                       .arg(stop.name)
                                       .arg(qRound(share * 100)));
            }
        } else {
            walk.faults.append(stop.name + QStringLiteral(" takes the focus and shows no ring"));
        }
        walk.stops.append(stop);
    }
    // The early exits other than coming round have each added a fault of their own, so this one is
    // for a walk that simply used up its presses.
    if (!cameRound && walk.faults.isEmpty())
        walk.faults.append(QStringLiteral("Tab never comes round in %1 stops").arg(options.limit));

    // An open modal popup keeps the pointer from what lies behind it, so only its own controls are
    // asked for unless the caller names an item.
    QQuickItem *root = options.within ? options.within : topModalPopup(*window.contentItem());
    if (!root)
        root = window.contentItem();
    for (QQuickItem *control : pointerControls(*root)) {
        if (reached(*control, walk.stops))
            continue;
        walk.faults.append(QStringLiteral("Tab never reaches ") + describe(*control));
    }
    return walk;
}

} // namespace viewtest
