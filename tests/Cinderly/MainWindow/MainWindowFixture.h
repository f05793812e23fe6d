#pragma once

#include "../App/AppFixture.h"

#include "Cinderly/App/WindowRegistry.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qsize.h>

#include <memory>

namespace mainwindowtest {

// The application model over both development services, reached by the views of an offscreen
// window as a program's are: the model and the window registry are the engine's singletons.
class ViewFixture
{
public:
    explicit ViewFixture(apptest::AppHarness::Options options = {}, QSize windowSize = QSize(1180, 780));
    ~ViewFixture();

    cinderly::AppModel &model() { return harness.model(); }
    // Loads `qml` (RootView, MainView { … }) into the window.
    QQuickItem *load(const QString &qml);

    // An object by name anywhere in the window: items, their QObject children, popups.
    QObject *object(const QString &name);
    QQuickItem *item(const QString &name);
    // Whether the named dialog or popup is open.
    bool isOpen(const QString &name);
    // Settles the view after a change that reaches it through the event loop.
    void settle() { view.settle(); }

    apptest::AppHarness harness;
    viewtest::ViewHarness view;
    std::unique_ptr<cinderly::WindowRegistry> windows;
};

} // namespace mainwindowtest
