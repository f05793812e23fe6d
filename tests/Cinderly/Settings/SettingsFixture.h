#pragma once

#include "../App/AppFixture.h"

#include "Cinderly/App/WindowRegistry.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

#include <memory>

namespace settingstest {

// The `text` property of a control, empty without one.
inline QString textOf(QObject *object)
{
    return object ? object->property("text").toString() : QString();
}

// The application model over both development services, reached by the settings views of an
// offscreen window as the program's are: the model and the window registry are the engine's
// singletons.
class SettingsFixture
{
public:
    explicit SettingsFixture(apptest::AppHarness::Options options = {});
    ~SettingsFixture();

    cinderly::AppModel &model() { return harness.model(); }
    QQuickItem *load(const QString &qml) { return view.load(qml); }
    // An object by name anywhere in the window: items, their QObject children, popups.
    QObject *object(const QString &name);
    QQuickItem *item(const QString &name);
    bool isOpen(const QString &name);
    void click(const QString &name);
    // Types into the focused item, key by key.
    void type(const QString &keys);

    apptest::AppHarness harness;
    viewtest::ViewHarness view;
    std::unique_ptr<cinderly::WindowRegistry> windows;
};

} // namespace settingstest
