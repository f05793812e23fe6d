#include "Cinderly/DesignSystem/Gallery/GalleryLayoutChecks.h"

#include <QtCore/qmap.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qset.h>
#include <QtGui/qfont.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

// Less than half a pixel apart is the same size: layouts and text round.
constexpr double tolerance = 0.5;

// Buttons that their views give another height than the buttons beside them, by objectName, each
// with the reason. None today: where buttons of two heights belong to one view (a sheet's 44-point
// action over its 28-point Cancel), they stand one above the other, not side by side.
const QSet<QString> &buttonsOfTheirOwnHeight()
{
    static const QSet<QString> names;
    return names;
}

// The QML type an item was declared as ("Symbol" for Symbol_QMLTYPE_12), else its class.
QString typeName(const QQuickItem &item)
{
    return QString::fromLatin1(item.metaObject()->className()).section(QLatin1Char('_'), 0, 0);
}

// The first class of the item's that C++ declares: what the QML files it comes from build on.
QByteArray nativeClass(const QQuickItem &item)
{
    const QMetaObject *meta = item.metaObject();
    while (meta && QByteArray(meta->className()).contains("_QML"))
        meta = meta->superClass();
    return meta ? QByteArray(meta->className()) : QByteArray();
}

QString describeItem(const QQuickItem &item)
{
    QString name = item.objectName();
    if (name.isEmpty())
        name = typeName(item);
    const QString text = item.property("text").toString();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.left(40));
    return name;
}

bool arrangesItsChildren(const QQuickItem &item)
{
    return item.inherits("QQuickLayout") || item.inherits("QQuickBasePositioner");
}

bool isRow(const QQuickItem &item)
{
    return item.inherits("QQuickRowLayout") || item.inherits("QQuickRow");
}

// What a view presses: buttons of any look, the controls' own and the design system's plain
// symbol buttons and chips; not switches, check boxes, tabs or menu rows, which are buttons
// underneath, nor a card that acts as a button.
bool isPushButton(const QQuickItem &item)
{
    static const QSet<QByteArray> classes = {"QQuickAbstractButton", "QQuickButton", "QQuickToolButton", "QQuickRoundButton",
                                             "QQuickDelayButton"};
    return classes.contains(nativeClass(item)) && !item.property("card").toBool();
}

// A button that shows a symbol and no text: a control with only its icon shown, or a plain button
// whose face is a Symbol.
bool isSymbolOnly(const QQuickItem &button)
{
    auto *object = const_cast<QQuickItem *>(&button);
    const bool noText = button.property("text").toString().isEmpty();
    if (!QQmlProperty(object, QStringLiteral("icon.name")).read().toString().isEmpty()) {
        const QMetaProperty display = button.metaObject()->property(button.metaObject()->indexOfProperty("display"));
        return noText || display.read(&button).toInt() == display.enumerator().keyToValue("IconOnly");
    }
    const auto *face = button.property("contentItem").value<QQuickItem *>();
    return noText && face && typeName(*face) == QLatin1String("Symbol");
}

// The width a row leaves free: the gaps between what it placed beyond its spacing, and at its
// ends; an empty item (a spacer that fills the row) is a gap.
double freeWidth(const QQuickItem &row)
{
    QList<const QQuickItem *> placed;
    for (const QQuickItem *child : row.childItems()) {
        if (child->isVisible() && child->width() > 0 && !(nativeClass(*child) == "QQuickItem" && child->childItems().isEmpty()))
            placed.append(child);
    }
    const double left = row.property("leftPadding").toDouble();
    const double right = row.property("rightPadding").toDouble();
    if (placed.isEmpty())
        return row.width() - left - right;
    std::sort(placed.begin(), placed.end(), [](const QQuickItem *a, const QQuickItem *b) { return a->x() < b->x(); });
    const double spacing = row.property("spacing").toDouble();
    double free = std::max(0.0, placed.first()->x() - left);
    for (qsizetype i = 1; i < placed.size(); ++i) {
        const double gap = placed[i]->x() - (placed[i - 1]->x() + placed[i - 1]->width());
        free += std::max(0.0, gap - spacing);
    }
    free += std::max(0.0, row.width() - right - (placed.last()->x() + placed.last()->width()));
    return free;
}

// A text cut short while a row it stands in leaves room for it whole: the row could have given it
// the width it lacks. From the text outwards every row on the way counts, up to the first column,
// grid or flow, whose lines are as wide as it is. Qt calls a text truncated too when it draws it
// whole a fraction wider than its box; only one drawn narrower than it is counts.
void checkCutText(const QQuickItem &text, const QQuickItem &page, QStringList &faults)
{
    if (!text.property("truncated").toBool() || text.property("contentWidth").toDouble() >= text.implicitWidth() - tolerance)
        return;
    const double lacking = text.implicitWidth() - text.width();
    if (lacking <= 0)
        return;
    for (const QQuickItem *parent = text.parentItem(), *onTheWay = &text; parent && onTheWay != &page;
         onTheWay = parent, parent = parent->parentItem()) {
        if (isRow(*parent)) {
            const double free = freeWidth(*parent);
            if (free >= std::max(lacking, 1.0)) {
                const QPointF at = text.mapToItem(&page, QPointF(0, 0));
                faults += QStringLiteral("%1 at %2,%3 is cut short %4 wide, %5 less than it needs, with %6 free in %7")
                              .arg(describeItem(text))
                              .arg(at.x())
                              .arg(at.y())
                              .arg(text.width())
                              .arg(lacking)
                              .arg(free)
                              .arg(describeItem(*parent));
                return;
            }
        } else if (arrangesItsChildren(*parent)) {
            return;
        }
    }
}

// A symbol-only button is at least as wide as it is high, or it reads as a sliver. The one left
// narrower is the Workspace button at the width of its symbol, which its look draws without side
// padding when nothing gives it a frame: the style's Workspace button at its own implicit width.
void checkSymbolButton(const QQuickItem &button, QStringList &faults)
{
    if (!isSymbolOnly(button) || button.width() >= button.height() - tolerance)
        return;
    const bool frameless = button.property("workspace").toBool() && std::abs(button.width() - button.implicitWidth()) <= tolerance;
    if (!frameless)
        faults += QStringLiteral("%1 shows only a symbol and is %2 wide, narrower than its height %3")
                      .arg(describeItem(button))
                      .arg(button.width())
                      .arg(button.height());
}

void checkOneHeight(const QQuickItem &row, const QList<const QQuickItem *> &buttons, QStringList &faults)
{
    const auto [lowest, highest] =
        std::minmax_element(buttons.cbegin(), buttons.cend(), [](const QQuickItem *a, const QQuickItem *b) { return a->height() < b->height(); });
    if (buttons.size() < 2 || (*highest)->height() - (*lowest)->height() <= tolerance)
        return;
    QStringList heights;
    for (const QQuickItem *button : buttons)
        heights += QStringLiteral("%1 %2").arg(describeItem(*button)).arg(button->height());
    faults += QStringLiteral("buttons side by side in %1 differ in height: %2").arg(describeItem(row), heights.join(QStringLiteral(", ")));
}

// Buttons side by side share one height, but for those their views size otherwise: the buttons of a
// row, and those of one line of a flow (which lines up their tops).
void checkButtonHeights(const QQuickItem &row, QStringList &faults)
{
    QMap<double, QList<const QQuickItem *>> lines;
    const bool flow = row.inherits("QQuickFlow");
    for (const QQuickItem *child : row.childItems()) {
        if (child->isVisible() && child->width() > 0 && child->height() > 0 && isPushButton(*child)
            && !buttonsOfTheirOwnHeight().contains(child->objectName()))
            lines[flow ? std::round(child->y()) : 0].append(child);
    }
    for (const QList<const QQuickItem *> &line : std::as_const(lines))
        checkOneHeight(row, line, faults);
}

// Siblings a layout placed must not overlap, must stay within the layout (a layout smaller than
// what it holds was measured for another width) and within the page's width.
void checkPlaced(const QQuickItem &layout, const QRectF &page, QStringList &faults)
{
    QList<const QQuickItem *> placed;
    for (const QQuickItem *child : layout.childItems()) {
        if (child->isVisible() && child->width() > 0 && child->height() > 0)
            placed.append(child);
    }
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const QRectF rect(placed[i]->position(), placed[i]->size());
        const QRectF inPage = layout.mapRectToScene(rect);
        if (inPage.left() < page.left() - tolerance || inPage.right() > page.right() + tolerance)
            faults += QStringLiteral("%1 reaches past the page's side").arg(describeItem(*placed[i]));
        if (!QRectF(QPointF(0, 0), layout.size()).adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(rect))
            faults += QStringLiteral("%1 at %2,%3 %4x%5 reaches out of %6 of %7x%8")
                          .arg(describeItem(*placed[i]))
                          .arg(rect.x())
                          .arg(rect.y())
                          .arg(rect.width())
                          .arg(rect.height())
                          .arg(describeItem(layout))
                          .arg(layout.width())
                          .arg(layout.height());
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const QRectF shared = rect.intersected(QRectF(placed[j]->position(), placed[j]->size()));
            if (shared.width() > tolerance && shared.height() > tolerance)
                faults += QStringLiteral("%1 overlaps %2 in %3").arg(describeItem(*placed[i]), describeItem(*placed[j]), describeItem(layout));
        }
    }
}

// A plain Repeater straight in a layout, shown or not: when its delegates go, a layout around it
// that rearranges before this one is polished again sizes the freed delegates.
void checkRepeaters(const QQuickItem &layout, QStringList &faults)
{
    for (const QQuickItem *child : layout.childItems()) {
        if (child->inherits("QQuickRepeater") && !QByteArray(child->metaObject()->className()).startsWith("LayoutRepeater")) {
            const QQmlContext *context = QQmlEngine::contextForObject(child);
            const QString file = context ? context->baseUrl().fileName() : QString();
            faults += QStringLiteral("a Repeater in %1 places its delegates in %2: use LayoutRepeater").arg(file, describeItem(layout));
        }
    }
}

bool within(const QQuickItem &item, QLatin1StringView type)
{
    for (const QQuickItem *up = item.parentItem(); up; up = up->parentItem()) {
        if (typeName(*up) == type)
            return true;
    }
    return false;
}

// The texts a page shows, apart from its caps' own, and those of its caps.
struct ShownTexts
{
    QList<const QQuickItem *> texts;
    QList<const QQuickItem *> caps;
};

void collectTexts(const QQuickItem &item, ShownTexts &shown)
{
    if (!item.isVisible() || item.opacity() <= 0)
        return;
    const bool text = item.inherits("QQuickText") || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit");
    if (text && item.width() > 0 && !item.property("text").toString().trimmed().isEmpty()) {
        if (item.objectName() == QLatin1String("capText") && item.parentItem() && typeName(*item.parentItem()) == QLatin1String("EmberCap"))
            shown.caps.append(&item);
        else if (typeName(item) != QLatin1String("Symbol") && !within(item, QLatin1String("EmberCap")))
            shown.texts.append(&item);
    }
    for (const QQuickItem *child : item.childItems())
        collectTexts(*child, shown);
}

int pixelSizeOf(const QQuickItem &text)
{
    return text.property("font").value<QFont>().pixelSize();
}

// Where a text draws its letters on the page: as wide as they are, not as its box.
QRectF drawnRect(const QQuickItem &text)
{
    return text.mapRectToScene(QRectF(0, 0, std::min(text.width(), text.property("contentWidth").toDouble()), text.height()));
}

// A cap labels the first line of text just below it, within the width of its letters: it is never
// drawn larger than that line's largest text (a number beside its unit). A cap with nothing just
// below it heads something else, and is left alone.
void checkCaps(const QQuickItem &page, QStringList &faults)
{
    ShownTexts shown;
    collectTexts(page, shown);
    for (const QQuickItem *cap : std::as_const(shown.caps)) {
        const QRectF capRect = drawnRect(*cap);
        const auto below = [&](const QRectF &rect) {
            return rect.top() >= capRect.bottom() - 2 && rect.top() <= capRect.bottom() + std::max(capRect.height(), 16.0)
                && rect.right() > capRect.left() && rect.left() < capRect.right();
        };
        const QQuickItem *first = nullptr;
        QRectF firstRect;
        for (const QQuickItem *text : std::as_const(shown.texts)) {
            const QRectF rect = drawnRect(*text);
            if (below(rect) && (!first || rect.top() < firstRect.top())) {
                first = text;
                firstRect = rect;
            }
        }
        if (!first)
            continue;
        const QQuickItem *labelled = first;
        for (const QQuickItem *text : std::as_const(shown.texts)) {
            const QRectF rect = drawnRect(*text);
            if (below(rect) && rect.top() <= firstRect.center().y() && rect.bottom() >= firstRect.center().y()
                && pixelSizeOf(*text) > pixelSizeOf(*labelled))
                labelled = text;
        }
        if (pixelSizeOf(*cap) > pixelSizeOf(*labelled))
            faults += QStringLiteral("the cap \"%1\" is drawn at %2 px, larger than the %3 px of %4 it labels")
                          .arg(cap->property("text").toString())
                          .arg(pixelSizeOf(*cap))
                          .arg(pixelSizeOf(*labelled))
                          .arg(describeItem(*labelled));
    }
}

void checkItem(const QQuickItem &item, const QQuickItem &pageItem, const QRectF &page, QStringList &faults)
{
    if (item.inherits("QQuickLayout"))
        checkRepeaters(item, faults);
    if (!item.isVisible())
        return;
    if (arrangesItsChildren(item))
        checkPlaced(item, page, faults);
    if (isRow(item) || item.inherits("QQuickFlow"))
        checkButtonHeights(item, faults);
    if (item.inherits("QQuickText"))
        checkCutText(item, pageItem, faults);
    else if (isPushButton(item))
        checkSymbolButton(item, faults);
}

void walk(const QQuickItem &item, const QQuickItem &pageItem, const QRectF &page, QStringList &faults)
{
    checkItem(item, pageItem, page, faults);
    // Hidden parts too, for their Repeaters.
    for (const QQuickItem *child : item.childItems())
        walk(*child, pageItem, page, faults);
}

} // namespace

QStringList layoutFaults(const QQuickItem &page)
{
    QStringList faults;
    walk(page, page, page.mapRectToScene(QRectF(0, 0, page.width(), page.height())), faults);
    checkCaps(page, faults);
    return faults;
}

} // namespace cinderly
