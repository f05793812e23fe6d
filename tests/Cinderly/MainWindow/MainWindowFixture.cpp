/*
 * Runs QML snippets in a test window over an application model, which is attached to the engine
 * together with the window registry before a test loads anything; objects are then looked up by
 * name at each call.
 */
#include "MainWindowFixture.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

namespace mainwindowtest {

ViewFixture::ViewFixture(apptest::AppHarness::Options options, QSize windowSize)
    : harness(options)
    , view({QStringLiteral("QtQuick.Controls"), QStringLiteral("Cinderly"), QStringLiteral("Cinderly.MainWindow")}, windowSize)
{
    harness.model().attach(view.engine());
    windows = std::make_unique<cinderly::WindowRegistry>(view.engine());
}

ViewFixture::~ViewFixture()
{
    // The views go before the registry and the model they read.
    view.load(QStringLiteral("Item {}"));
    windows.reset();
}

QQuickItem *ViewFixture::load(const QString &qml)
{
    return view.load(qml);
}

QObject *ViewFixture::object(const QString &name)
{
    return view.findObject(name);
}

QQuickItem *ViewFixture::item(const QString &name)
{
    // Null when nothing has that name, and also when the object found is not a visual item.
    return qobject_cast<QQuickItem *>(object(name));
}

bool ViewFixture::isOpen(const QString &name)
{
    const QObject *popup = object(name);
    return popup && popup->property("opened").toBool();
}

} // namespace mainwindowtest
