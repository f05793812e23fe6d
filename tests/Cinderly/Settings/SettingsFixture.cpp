/*
 * Puts settings views over a running application model and lets tests reach their controls by
 * object name. The constructor attaches the model and the window registry to the view's engine
 * before a test loads its QML. The lookups build on one another: click goes through item, and item
 * and isOpen go through object.
 */
#include "SettingsFixture.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

namespace settingstest {

SettingsFixture::SettingsFixture(apptest::AppHarness::Options options)
    : harness(options)
    , view({QStringLiteral("QtQuick.Controls"), QStringLiteral("QtQuick.Layouts"), QStringLiteral("Cinderly"), QStringLiteral("Cinderly.Settings")}, QSize(900, 900))
{
    harness.model().attach(view.engine());
    windows = std::make_unique<cinderly::WindowRegistry>(view.engine());
}

SettingsFixture::~SettingsFixture()
{
    // The views go before the registry and the model they read.
    view.load(QStringLiteral("Item {}"));
    windows.reset();
}

QObject *SettingsFixture::object(const QString &name)
{
    return view.findObject(name);
}

QQuickItem *SettingsFixture::item(const QString &name)
{
    // Null for an unknown name and also for an object that isn't an item, such as a popup.
    return qobject_cast<QQuickItem *>(object(name));
}

bool SettingsFixture::isOpen(const QString &name)
{
    const QObject *popup = object(name);
    return popup && popup->property("visible").toBool();
}

// An unknown name clicks nothing and reports nothing.
void SettingsFixture::click(const QString &name)
{
    QQuickItem *target = item(name);
    if (target)
        view.click(*target);
}

void SettingsFixture::type(const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClick(&view.window(), key.toLatin1());
    view.settle();
}

} // namespace settingstest
