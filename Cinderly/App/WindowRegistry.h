#pragma once

#include "Cinderly/FleetStore/Announcer.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QJSEngine;
class QQmlEngine;
class QQuickWindow;
class QWindow;

namespace cinderly {

// The smoke that the smoke page of a window shows, for the menu commands; `page` opens its sheets.
struct SmokeFocus
{
    QString id;
    QPointer<QObject> page;
};

// The application's windows: "main", "support", "settings" and one "smoke" window per smoke id,
// each a QML Window made on first request and raised when asked for again. It follows the window
// in front and the smoke focus that window's page publishes, and speaks announcements there.
// QML reaches it as the `WindowRegistry` singleton of `import Cinderly`.
class WindowRegistry : public QObject, public Announcer
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The smoke of the window in front; empty when its page shows none.
    Q_PROPERTY(QString focusedSmokeID READ focusedSmokeID NOTIFY focusedSmokeChanged)
    // The last sentence spoken to assistive technologies.
    Q_PROPERTY(QString announcement READ announcement NOTIFY announced)
    // The keys that bring the main window forward, and those that quit, in every window.
    Q_PROPERTY(QString mainWindowKeys READ mainWindowKeys CONSTANT)
    Q_PROPERTY(QString quitKeys READ quitKeys CONSTANT)
    // The keys that close a window, in every window but the main one.
    Q_PROPERTY(QVariantList closeKeys READ closeKeyList CONSTANT)

public:
    explicit WindowRegistry(QQmlEngine &engine, QObject *parent = nullptr);
    ~WindowRegistry() override;

    static WindowRegistry *create(QQmlEngine *engine, QJSEngine *);
    static WindowRegistry *attached(const QQmlEngine &engine);

    // Shows the scene's window, making it when needed, and brings it to the front. A smoke window
    // takes the smoke id as its value.
    Q_INVOKABLE QQuickWindow *open(const QString &scene, const QString &value = QString());
    QQuickWindow *window(const QString &scene, const QString &value = QString()) const;
    // One of the application's windows is the active one.
    bool hasActiveWindow() const;
    QList<QQuickWindow *> windows() const;

    // What a scene's window shows; the views of each scene set theirs.
    void setContent(const QString &scene, const QUrl &content);
    Q_INVOKABLE QUrl content(const QString &scene) const;

    Q_INVOKABLE void publishSmokeFocus(QWindow *window, const QString &smokeID, QObject *page);
    Q_INVOKABLE void withdrawSmokeFocus(QWindow *window);
    std::optional<SmokeFocus> focusedSmoke() const;
    QString focusedSmokeID() const;
    // Asks the focused smoke's page to open one of its sheets; false without one.
    Q_INVOKABLE bool openFocusedSmokeSheet(const QString &sheet);

    static QString mainWindowKeys();
    // The desktop's own Quit keys; Ctrl+Q where the platform names none.
    static QString quitKeys();
    // The desktop's own Close keys; Ctrl+W where the platform names none.
    static QStringList closeKeys();
    static QVariantList closeKeyList();

    void announce(const QString &text) override;
    QString announcement() const { return m_announcement; }

Q_SIGNALS:
    void focusedSmokeChanged();
    void announced();
    void windowMade(const QString &scene, QQuickWindow *window);

private:
    static QString key(const QString &scene, const QString &value);
    void focusWindowChanged(QWindow *window);

    QQmlEngine &m_engine;
    QHash<QString, QPointer<QQuickWindow>> m_windows;
    QHash<QString, QUrl> m_content;
    QHash<QWindow *, SmokeFocus> m_focus;
    QPointer<QWindow> m_active;
    QString m_announcement;
};

} // namespace cinderly
