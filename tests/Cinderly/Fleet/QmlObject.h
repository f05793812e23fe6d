#pragma once

// A QML object made from text with `import Cinderly.Fleet`, for tests that read the layer the way
// views do: through bindings and functions of the object.
//
//     fleettest::QmlObject qml(u"QtObject { property FleetStore store; property var text: store.toast ? store.toast.text : 'none' }"_s,
//                              {{u"store"_s, QVariant::fromValue(store.get())}});
//     EXPECT_EQ(qml.read("text"), u"none"_s);

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantmap.h>

#include <memory>

class QQmlEngine;

namespace fleettest {

class QmlObject
{
public:
    explicit QmlObject(const QString &qml, const QVariantMap &initialProperties = {});
    ~QmlObject();

    // Null when the text did not make an object; errors() says why.
    QObject *object() const { return m_object.get(); }
    QVariant read(const char *property) const;
    // Calls a function the object declares with up to three arguments.
    QVariant call(const char *function, const QVariantList &arguments = {});
    // Errors of making the object and warnings of its bindings so far.
    QString errors() const { return m_errors.join(QLatin1Char('\n')); }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QObject> m_object;
    QStringList m_errors;
};

} // namespace fleettest
