#include "ViewHost.h"

#include <QtCore/qmetaobject.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickControls2/qquickstyle.h>

#include <gtest/gtest.h>

#include <stdexcept>

Q_IMPORT_QML_PLUGIN(TesselUIPlugin)

using namespace Qt::StringLiterals;

namespace viewtest {

namespace {

// Before the first window: views are drawn by the software renderer in the plain style.
bool prepareQuick()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QQuickStyle::setStyle(u"Basic"_s);
    return true;
}

} // namespace

ViewHost::ViewHost(const QByteArray &qml, const QVariantMap &properties)
{
    static const bool prepared = prepareQuick();
    static_cast<void>(prepared);
    m_window = std::make_unique<QQuickWindow>();
    m_engine.addImportPath(u"qrc:/qt/qml"_s);
    m_window->resize(480, 800);

    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl(u"qrc:/viewtest/Host.qml"_s));
    // Qt 6.4 crashes when a component that did not compile is asked for an object.
    QObject *created = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    if (!created) {
        m_errors = component.errorString();
        throw std::runtime_error("the view does not load: " + m_errors.toStdString());
    }
    m_root.reset(qobject_cast<QQuickItem *>(created));
    if (!m_root)
        throw std::runtime_error("the view's root is not an item");
    m_root->setParentItem(m_window->contentItem());
    m_window->show();
}

ViewHost::~ViewHost()
{
    m_root.reset();
}

QObject *ViewHost::find(const QString &objectName) const
{
    if (m_root->objectName() == objectName)
        return m_root.get();
    QObject *found = m_root->findChild<QObject *>(objectName);
    if (!found) {
        // Popups keep their content under the window's overlay.
        found = m_window->contentItem()->findChild<QObject *>(objectName);
    }
    if (!found)
        ADD_FAILURE() << "no object named " << objectName.toStdString();
    return found;
}

QString ViewHost::text(const QString &objectName) const
{
    const QObject *object = find(objectName);
    return object ? object->property("text").toString() : QString();
}

bool ViewHost::isShown(const QString &objectName) const
{
    const auto *item = qobject_cast<const QQuickItem *>(find(objectName));
    return item && item->isVisible();
}

bool ViewHost::isEnabled(const QString &objectName) const
{
    const auto *item = qobject_cast<const QQuickItem *>(find(objectName));
    return item && item->isEnabled();
}

void ViewHost::click(const QString &objectName) const
{
    QObject *button = find(objectName);
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->property("enabled").toBool()) << objectName.toStdString() << " is disabled";
    ASSERT_TRUE(QMetaObject::invokeMethod(button, "clicked"));
}

} // namespace viewtest
