#pragma once

// Loads a view in an offscreen window drawn by the software renderer (the renderer CI has: no GPU,
// no effects), with the Cinderly controls' style as every program has it. The window is painted in
// the window background of the engine's Theme, whose appearance and text size a test sets
// (cinderly::Theme::of(&engine())). Tests set the view's inputs in the QML text or through
// properties, find its parts by objectName, and grab the window for checks about pixels.
//
//     viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s});
//     QQuickItem *badge = view.load(u"StatusBadge { label: \"Live\"; tone: StatusTone.Live }"_s);
//     ASSERT_TRUE(badge) << view.lastErrors();
//     EXPECT_EQ(view.find(u"label"_s)->property("text"), u"Live"_s);
//     QImage picture = view.grab();
//
// The test program links the module's <target>Import library (cmake/CinderlyQml.cmake), which
// registers the module with every engine; the style comes with this library.

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariantmap.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

#include <memory>

class QObject;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace viewtest {

// The software renderer and the Cinderly controls' style for every window of the process; a test
// that makes its own engine calls it before the first one.
void useSoftwareRendererAndStyle();

class ViewHarness
{
public:
    // `imports` are added to every view's source after QtQuick ("Cinderly.DesignSystem",
    // "QtQuick.Controls").
    explicit ViewHarness(QStringList imports = {}, QSize windowSize = QSize(480, 320));
    ~ViewHarness();

    ViewHarness(const ViewHarness &) = delete;
    ViewHarness &operator=(const ViewHarness &) = delete;

    QQmlEngine &engine();
    QQuickWindow &window();

    // Creates the item the QML text declares ("StatusBadge { … }") at the window's top left,
    // replacing the one loaded before; null, with the errors in lastErrors(), when it does not
    // load. A component that loads with warnings (a failed binding) counts as not loading. The
    // root gets the initial properties first (required properties among them).
    QQuickItem *load(const QString &qml, const QVariantMap &initialProperties = {});
    QString lastErrors() const { return m_errors; }
    QQuickItem *root() const { return m_root; }

    // The first item at or below the root with that objectName; null when there is none.
    QQuickItem *find(const QString &objectName) const;
    // The same, failing the running test when it is missing.
    QQuickItem &get(const QString &objectName) const;
    // The first object anywhere in the window with that objectName, items and what is not an item
    // (a popup, a dialog) alike; null when there is none.
    QObject *findObject(const QString &objectName);

    // A left click at the item's centre, or at a point in its own coordinates; then settles.
    void click(const QQuickItem &item);
    void click(const QQuickItem &item, QPointF local);

    // Lets bindings, layouts and polishing settle.
    void settle();
    // Settles, then draws the window.
    QImage grab();

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
    QQuickItem *m_root = nullptr;
    QStringList m_imports;
    QString m_errors;
};

// The first object at or below `root` with that objectName, items and what is not an item (a
// popup, a dialog) alike; with `shownOnly`, only one on screen. Null when there is none.
QObject *findObject(QObject &root, const QString &objectName, bool shownOnly = false);
// Whether an item is visible in a window, or a popup or dialog open.
bool isShown(const QObject &object);
// Every item of that objectName at or below `root` that is visible, in tree order.
QList<QQuickItem *> shownItems(QQuickItem *root, const QString &objectName);

// A point in the item's coordinates, and its centre, in the window's.
QPoint windowPoint(const QQuickItem &item, QPointF local);
QPoint windowCentre(const QQuickItem &item);
// The item's rectangle in the pixels of a grab.
QRect windowRect(const QQuickItem &item);
// The colour of a grab at the centre of the item's rectangle, moved by (dx, dy) pixels.
QColor colorAt(const QImage &picture, const QQuickItem &item, int dx = 0, int dy = 0);

// The contrast of two opaque colours as the accessibility guidelines measure it, 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);
// A translucent colour laid over an opaque one.
QColor over(const QColor &top, const QColor &bottom);
// What a view draws its text and its background in: the first text at or below `item` that shows
// something, and the colour of the nearest filled shape behind it (a control's background, else
// `window`), translucent fills laid over `window`.
struct TextOnBackground
{
    QColor text;
    QColor background;
    QString textShown;
};
TextOnBackground textOnBackground(const QQuickItem &item, const QColor &window);

} // namespace viewtest
