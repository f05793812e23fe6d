#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <memory>

namespace viewtest {

// One QML component in an offscreen window drawn by the software renderer, with the TesselUI
// module imported, and lookups by objectName.
class ViewHost
{
public:
    // `qml` is a whole document; its root item gets the initial properties.
    explicit ViewHost(const QByteArray &qml, const QVariantMap &properties = {});
    ~ViewHost();

    QQuickWindow &window() { return *m_window; }
    QQuickItem *root() const { return m_root.get(); }
    QObject *find(const QString &objectName) const;

    QString text(const QString &objectName) const;
    // Shown: its own visible flag and every parent's.
    bool isShown(const QString &objectName) const;
    bool isEnabled(const QString &objectName) const;
    // Presses a button the way its clicked signal reports it.
    void click(const QString &objectName) const;

    // The errors of the last load, for failure messages.
    QString errors() const { return m_errors; }

private:
    QQmlEngine m_engine;
    // Made after the renderer is chosen.
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
    QString m_errors;
};

} // namespace viewtest
