/*
 * Keeps one QML window per scene and value, and tracks which of them is in front. open() looks a
 * window up by key, builds it from a table of QML files if it is missing, then shows and activates
 * it. Pages publish the smoke they show per window; focus changes choose the active window, and
 * the focused smoke is read from the two together. QML finds the registry through a property set
 * on the engine, so the registry has to be constructed before QML asks for the singleton.
 */
#include "Cinderly/App/WindowRegistry.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "Platform/Windows/WindowPlacement.h"

#include <QtGui/qaccessible.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qkeysequence.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

namespace cinderly {

namespace {

// The engine property in which the constructor leaves the registry for attached() to find.
const char *const engineRegistryProperty = "cinderlyWindowRegistry";

struct SceneFile
{
    const char16_t *scene;
    const char16_t *file;
};

constexpr SceneFile sceneFiles[] = {
    {u"main", u"qrc:/qt/qml/Cinderly/MainWindow.qml"},
    {u"support", u"qrc:/qt/qml/Cinderly/SupportWindow.qml"},
    {u"settings", u"qrc:/qt/qml/Cinderly/SettingsWindow.qml"},
    {u"smoke", u"qrc:/qt/qml/Cinderly/SmokeWindow.qml"},
    // Made by the scenes module, which builds on this one.
    {u"about", u"qrc:/qt/qml/Cinderly/Scenes/AboutWindow.qml"},
};

} // namespace

WindowRegistry::WindowRegistry(QQmlEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    // Stored as a plain QObject pointer, the type attached() reads back before casting.
    engine.setProperty(engineRegistryProperty, QVariant::fromValue<QObject *>(this));
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowRegistry::focusWindowChanged);
}

WindowRegistry::~WindowRegistry()
{
    // Windows already destroyed elsewhere have left a null pointer here, and deleting null does
    // nothing.
    for (const QPointer<QQuickWindow> &window : std::as_const(m_windows))
        delete window.data();
}

WindowRegistry *WindowRegistry::create(QQmlEngine *engine, QJSEngine *)
{
    WindowRegistry *registry = engine ? attached(*engine) : nullptr;
    // The registry belongs to C++ code; without this the engine could take it over and delete it
    // as well.
    if (registry)
        QJSEngine::setObjectOwnership(registry, QJSEngine::CppOwnership);
    return registry;
}

WindowRegistry *WindowRegistry::attached(const QQmlEngine &engine)
{
    return qobject_cast<WindowRegistry *>(engine.property(engineRegistryProperty).value<QObject *>());
}

QString WindowRegistry::key(const QString &scene, const QString &value)
{
    // "smoke" with the value "42" gives "smoke/42", and "main" without a value gives "main".
    return value.isEmpty() ? scene : scene + u'/' + value;
}

QQuickWindow *WindowRegistry::window(const QString &scene, const QString &value) const
{
    return m_windows.value(key(scene, value)).data();
}

// A window that was closed but still exists is shown again, not remade. Returns null for an
// unknown scene, an unsuitable value or a QML file that fails to load.
QQuickWindow *WindowRegistry::open(const QString &scene, const QString &value)
{
    QQuickWindow *shown = window(scene, value);
    if (!shown) {
        const auto file = std::find_if(std::cbegin(sceneFiles), std::cend(sceneFiles),
                                       [&](const SceneFile &each) { return scene == QStringView(each.scene); });
        // The two sides are equal exactly when the value does not suit the scene: "smoke" without
        // an id (true, true) or another scene with a value (false, false).
        if (file == std::cend(sceneFiles) || (scene == u"smoke") == value.isEmpty())
            return nullptr;
        QQmlComponent component(&m_engine, QUrl(QString::fromUtf16(file->file)));
        // Each scene's window is given `value`, an empty one outside "smoke", before its creation
        // completes.
        QObject *made = component.createWithInitialProperties({{QStringLiteral("value"), value}});
        shown = qobject_cast<QQuickWindow *>(made);
        if (!shown) {
            const QString problem = QStringLiteral("The window ") + scene + QStringLiteral(" could not be made: ")
                                    + component.errorString();
            liveservicelog::app().error(problem);
            qWarning("%s", qPrintable(problem));
            // Set when the file's root object is something other than a window; null when nothing
            // was created.
            delete made;
            return nullptr;
        }
        // Stored before windowMade() so that its receivers can already find the window; this also
        // replaces the null entry of a destroyed one.
        m_windows.insert(key(scene, value), shown);
        // Placed before it is first shown, relative to the main window, which may be null here.
        if (scene != u"main")
            platform::placeNewWindow(*shown, window(QStringLiteral("main")));
        Q_EMIT windowMade(scene, shown);
    }
    shown->show();
    shown->raise();
    shown->requestActivate();
    return shown;
}

bool WindowRegistry::hasActiveWindow() const
{
    for (const QPointer<QQuickWindow> &window : std::as_const(m_windows)) {
        if (window && window->isActive())
            return true;
    }
    return false;
}

QList<QQuickWindow *> WindowRegistry::windows() const
{
    QList<QQuickWindow *> all;
    for (const QPointer<QQuickWindow> &window : std::as_const(m_windows)) {
        if (window)
            all.append(window);
    }
    return all;
}

void WindowRegistry::setContent(const QString &scene, const QUrl &content)
{
    m_content.insert(scene, content);
}

QUrl WindowRegistry::content(const QString &scene) const
{
    return m_content.value(scene);
}

void WindowRegistry::publishSmokeFocus(QWindow *window, const QString &smokeID, QObject *page)
{
    if (!window)
        return;
    // Replaces what the window published before. The window pointer serves only as a key and is
    // never dereferenced.
    m_focus.insert(window, SmokeFocus{smokeID, page});
    // Focus published by a window behind is kept silently and takes effect when that window comes
    // to the front.
    if (window == m_active)
        Q_EMIT focusedSmokeChanged();
}

void WindowRegistry::withdrawSmokeFocus(QWindow *window)
{
    if (m_focus.remove(window) > 0 && window == m_active)
        Q_EMIT focusedSmokeChanged();
}

std::optional<SmokeFocus> WindowRegistry::focusedSmoke() const
{
    // With no active window the key is null, which finds nothing because publishSmokeFocus()
    // refuses a null window. A page destroyed without withdrawing counts as no focus.
    const auto found = m_focus.constFind(m_active.data());
    if (found == m_focus.cend() || !found->page)
        return std::nullopt;
    return *found;
}

QString WindowRegistry::focusedSmokeID() const
{
    const std::optional<SmokeFocus> focus = focusedSmoke();
    return focus ? focus->id : QString();
}

bool WindowRegistry::openFocusedSmokeSheet(const QString &sheet)
{
    const std::optional<SmokeFocus> focus = focusedSmoke();
    // Called by name, since the page is a QML object; an untyped QML parameter is a QVariant,
    // hence the wrapping. True means that the call was made, not that a sheet opened.
    return focus && QMetaObject::invokeMethod(focus->page, "openSheet", Q_ARG(QVariant, QVariant(sheet)));
}

// Null means that focus left the application; m_active then stays, so commands and announcements
// still have their window.
void WindowRegistry::focusWindowChanged(QWindow *window)
{
    // Only the application's own windows count; a dialog keeps its window's focus.
    if (!window)
        return;
    QWindow *top = window;
    // Climbs from a dialog to the window it belongs to: a file dialog over the settings window
    // counts as the settings window.
    while (top->transientParent())
        top = top->transientParent();
    if (top == m_active)
        return;
    m_active = top;
    Q_EMIT focusedSmokeChanged();
}

QString WindowRegistry::mainWindowKeys()
{
    return QStringLiteral("Ctrl+0");
}

QString WindowRegistry::quitKeys()
{
    const QKeySequence standard(QKeySequence::Quit);
    // PortableText keeps the key names untranslated, so they can be parsed again in any language.
    return standard.isEmpty() ? QStringLiteral("Ctrl+Q") : standard.toString(QKeySequence::PortableText);
}

QStringList WindowRegistry::closeKeys()
{
    QStringList keys;
    const QList<QKeySequence> standard = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence &each : standard)
        keys.append(each.toString(QKeySequence::PortableText));
    // A platform can bind several sequences to Close; each is listed once, in the platform's
    // order.
    keys.removeDuplicates();
    return keys.isEmpty() ? QStringList{QStringLiteral("Ctrl+W")} : keys;
}

QVariantList WindowRegistry::closeKeyList()
{
    QVariantList keys;
    for (const QString &each : closeKeys())
        keys.append(each);
    return keys;
}

void WindowRegistry::announce(const QString &text)
{
    // Set before the signal, so that bindings on `announcement` read the new text. The signal
    // comes even when the same sentence is repeated.
    m_announcement = text;
    Q_EMIT announced();
    // Before any window has had focus the main window speaks; `this->` is needed because the local
    // variable hides the method.
    QWindow *window = m_active ? m_active.data() : this->window(QStringLiteral("main"));
    auto *quick = qobject_cast<QQuickWindow *>(window);
    if (quick && QAccessible::isActive()) {
        // The event itself carries no text; it only marks the content item as an alert.
        QAccessibleEvent event(quick->contentItem(), QAccessible::Alert);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace cinderly

#include "moc_WindowRegistry.cpp"
