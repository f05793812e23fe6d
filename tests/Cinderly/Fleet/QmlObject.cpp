/*
 * Compiles a piece of QML text in an engine of its own and keeps the resulting object for reading
 * properties and calling functions. Creation errors, binding warnings and failed calls all end up
 * in one list. Without an object, read and call give an invalid QVariant instead of crashing.
 */
#include "QmlObject.h"

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlerror.h>

namespace fleettest {

QmlObject::QmlObject(const QString &qml, const QVariantMap &initialProperties)
    : m_engine(std::make_unique<QQmlEngine>())
{
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Connected before the object is made, so warnings from the first run of its bindings are kept
    // too.
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(), [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_errors.append(warning.toString());
    });
    QQmlComponent component(m_engine.get());
    const QString source = QStringLiteral("import QtQml\nimport QtQuick\nimport Cinderly.Fleet\n") + qml;
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/fleettest/Object.qml")));
    m_object.reset(component.createWithInitialProperties(initialProperties));
    if (!m_object)
        m_errors.append(component.errorString());
}

// Resetting here also keeps m_errors alive for warnings raised meanwhile; as the last member it
// would otherwise be destroyed first.
QmlObject::~QmlObject()
{
    // The object's bindings go before the engine that runs them.
    m_object.reset();
}

QVariant QmlObject::read(const char *property) const
{
    // A misspelt property name gives an invalid QVariant as well, with no entry in the errors.
    return m_object ? m_object->property(property) : QVariant();
}

QVariant QmlObject::call(const char *function, const QVariantList &arguments)
{
    if (!m_object)
        return {};
    QVariant result;
    // value() gives an invalid QVariant past the end of the list, so short lists are fine here.
    const QVariant a = arguments.value(0), b = arguments.value(1), c = arguments.value(2);
    bool called = false;
    switch (arguments.size()) {
    case 0:
        called = QMetaObject::invokeMethod(m_object.get(), function, Q_RETURN_ARG(QVariant, result));
        break;
    case 1:
        called = QMetaObject::invokeMethod(m_object.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a));
        break;
    case 2:
        called = QMetaObject::invokeMethod(m_object.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                           Q_ARG(QVariant, b));
        break;
    default:
        // Takes three or more arguments; from the fourth on they are not passed.
        called = QMetaObject::invokeMethod(m_object.get(), function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                                           Q_ARG(QVariant, b), Q_ARG(QVariant, c));
        break;
    }
    // A function that exists but takes another number of arguments ends up here too.
    if (!called)
        m_errors.append(QStringLiteral("no function ") + QString::fromLatin1(function));
    return result;
}

} // namespace fleettest
