#include "ViewTestSupport/ViewHarness.h"

#include "Cinderly/DesignSystem/Style/ControlsStyle.h"
#include "Cinderly/DesignSystem/Theme.h"

#include <QtCore/qcoreapplication.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <stdexcept>

namespace viewtest {

struct ViewHarness::Parts
{
    QQmlEngine engine;
    QQuickWindow window;
    QList<QQmlError> warnings;
};

void useSoftwareRendererAndStyle()
{
    // Set once, as a program does before its first engine: the scene graph keeps the first
    // renderer and the controls their first style for the life of the process.
    static const bool set = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        cinderly::useCinderlyStyle();
        return true;
    }();
    Q_UNUSED(set);
}

ViewHarness::ViewHarness(QStringList imports, QSize windowSize)
    : m_imports(std::move(imports))
{
    useSoftwareRendererAndStyle();
    m_parts = std::make_unique<Parts>();
    // Where our modules keep their qmldir and QML files; Qt 6.4's engine does not look there itself.
    m_parts->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&m_parts->engine, &QQmlEngine::warnings, &m_parts->engine,
                     [parts = m_parts.get()](const QList<QQmlError> &warnings) { parts->warnings += warnings; });
    // As in a program, the window and what Qt draws by itself take the Theme's colours.
    cinderly::Theme &theme = *cinderly::Theme::of(&m_parts->engine);
    theme.leadApplicationPalette();
    // Opaque, as a real window: the software renderer draws no alpha into a grab.
    const auto paintWindow = [parts = m_parts.get(), &theme] { parts->window.setColor(theme.palette()->windowBackground()); };
    paintWindow();
    QObject::connect(&theme, &cinderly::Theme::appearanceChanged, &m_parts->window, paintWindow);
    m_parts->window.resize(windowSize);
    m_parts->window.show();
}

ViewHarness::~ViewHarness()
{
    delete m_root;
    // The next test starts from the desktop's own palette.
    QGuiApplication::setPalette(QPalette());
}

QQmlEngine &ViewHarness::engine()
{
    return m_parts->engine;
}

QQuickWindow &ViewHarness::window()
{
    return m_parts->window;
}

QQuickItem *ViewHarness::load(const QString &qml, const QVariantMap &initialProperties)
{
    QString source = QStringLiteral("import QtQuick\n");
    for (const QString &module : m_imports)
        source += QStringLiteral("import ") + module + QLatin1Char('\n');
    source += qml;

    delete m_root;
    m_root = nullptr;
    m_errors.clear();
    m_parts->warnings.clear();

    QQmlComponent component(&m_parts->engine);
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/viewtest/View.qml")));
    QObject *object = component.beginCreate(m_parts->engine.rootContext());
    if (object && !initialProperties.isEmpty())
        component.setInitialProperties(object, initialProperties);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (item)
        item->setParentItem(m_parts->window.contentItem());
    if (object)
        component.completeCreate();
    if (!item) {
        m_errors = component.errorString();
        if (object)
            m_errors += QStringLiteral("the view is not an Item");
        delete object;
        return nullptr;
    }
    m_root = item;
    settle();
    // The pointer rests away from the view, as it would in a window just opened: otherwise the
    // item at the window's top left takes it as hovering there.
    QTest::mouseMove(&m_parts->window, QPoint(m_parts->window.width() - 1, m_parts->window.height() - 1));
    settle();
    if (!m_parts->warnings.isEmpty()) {
        for (const QQmlError &warning : std::as_const(m_parts->warnings))
            m_errors += warning.toString() + QLatin1Char('\n');
        delete m_root;
        m_root = nullptr;
        return nullptr;
    }
    return item;
}

QQuickItem *ViewHarness::find(const QString &objectName) const
{
    // Through the visual tree: what a Repeater or a Loader makes is an item child, not always a
    // QObject child.
    QList<QQuickItem *> pending;
    if (m_root)
        pending.append(m_root);
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == objectName)
            return item;
        pending += item->childItems();
        if (auto *child = item->findChild<QQuickItem *>(objectName, Qt::FindDirectChildrenOnly))
            pending.append(child);
    }
    return nullptr;
}

QObject *ViewHarness::findObject(const QString &objectName)
{
    return viewtest::findObject(*window().contentItem(), objectName);
}

QObject *findObject(QObject &root, const QString &objectName, bool shownOnly)
{
    QList<QObject *> pending{&root};
    while (!pending.isEmpty()) {
        QObject *object = pending.takeFirst();
        if (object->objectName() == objectName && (!shownOnly || isShown(*object)))
            return object;
        for (QObject *child : object->children())
            pending.append(child);
        // A popup's items are its parent item's visual children, not its QObject children.
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            for (QQuickItem *child : item->childItems()) {
                if (child->parent() != object)
                    pending.append(child);
            }
        }
    }
    return nullptr;
}

bool isShown(const QObject &object)
{
    if (const auto *item = qobject_cast<const QQuickItem *>(&object))
        return item->isVisible() && item->window() != nullptr;
    // A popup or dialog says itself whether it is open.
    const QVariant visible = object.property("visible");
    return !visible.isValid() || visible.toBool();
}

QList<QQuickItem *> shownItems(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (!root || !root->isVisible())
        return found;
    if (root->objectName() == objectName)
        found.append(root);
    for (QQuickItem *child : root->childItems())
        found.append(shownItems(child, objectName));
    return found;
}

QQuickItem &ViewHarness::get(const QString &objectName) const
{
    QQuickItem *item = find(objectName);
    // A missing part is a broken view: stop this test here rather than crash on a null item.
    if (!item)
        throw std::runtime_error("no item named " + objectName.toStdString());
    return *item;
}

void ViewHarness::click(const QQuickItem &item)
{
    click(item, QPointF(item.width() / 2, item.height() / 2));
}

void ViewHarness::click(const QQuickItem &item, QPointF local)
{
    QTest::mouseClick(&m_parts->window, Qt::LeftButton, Qt::NoModifier, windowPoint(item, local));
    settle();
}

void ViewHarness::settle()
{
    // A layout whose child changes its height for the width it was given polishes again in the
    // next frame. A shown window draws those frames by itself; here each is drawn at once (the
    // polish runs as the frame is made), until nothing waits for one.
    QCoreApplication::processEvents();
    if (m_root)
        m_root->polish();
    for (int frame = 0; frame < 8 && QQuickTest::qIsPolishScheduled(&m_parts->window); ++frame) {
        m_parts->window.grabWindow();
        QCoreApplication::processEvents();
    }
}

QImage ViewHarness::grab()
{
    settle();
    return m_parts->window.grabWindow();
}

QPoint windowPoint(const QQuickItem &item, QPointF local)
{
    return item.mapToScene(local).toPoint();
}

QPoint windowCentre(const QQuickItem &item)
{
    return windowPoint(item, QPointF(item.width() / 2, item.height() / 2));
}

QRect windowRect(const QQuickItem &item)
{
    const QRectF rect = item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
    const qreal dpr = item.window() ? item.window()->effectiveDevicePixelRatio() : 1;
    return QRectF(rect.topLeft() * dpr, rect.size() * dpr).toAlignedRect();
}

QColor colorAt(const QImage &picture, const QQuickItem &item, int dx, int dy)
{
    const QPoint point = windowRect(item).center() + QPoint(dx, dy);
    return picture.pixelColor(point);
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &color) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor &top, const QColor &bottom)
{
    const double alpha = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * alpha + bottom.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + bottom.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + bottom.blueF() * (1 - alpha)));
}

TextOnBackground textOnBackground(const QQuickItem &item, const QColor &window)
{
    // The first visible text, depth first in the order items are drawn, a control's content first.
    const QQuickItem *text = nullptr;
    QList<const QQuickItem *> pending{&item};
    if (const auto *content = item.property("contentItem").value<QQuickItem *>())
        pending.prepend(content);
    while (!pending.isEmpty() && !text) {
        const QQuickItem *next = pending.takeFirst();
        const bool isText = next->inherits("QQuickText") || next->inherits("QQuickTextInput") || next->inherits("QQuickTextEdit");
        if (isText && next->isVisible() && !next->property("text").toString().isEmpty())
            text = next;
        const QList<QQuickItem *> children = next->childItems();
        pending = QList<const QQuickItem *>(children.cbegin(), children.cend()) + pending;
    }
    if (!text)
        return {};
    // The background of the nearest control around the text that has a filled one.
    QColor background = window;
    for (const QQuickItem *at = text; at; at = at->parentItem()) {
        const auto *shape = at->property("background").value<QQuickItem *>();
        const QColor fill = shape && shape->isVisible() ? shape->property("color").value<QColor>() : QColor();
        if (fill.isValid() && fill.alpha() > 0) {
            background = over(fill, window);
            break;
        }
        if (at == &item)
            break;
    }
    return {text->property("color").value<QColor>(), background, text->property("text").toString()};
}

} // namespace viewtest
