#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// The dashboard's texts and states that depend on what the store holds.
class DashboardText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "loaded" once the smokes have loaded (a later failure keeps it), else "failed" while a load
    // problem is recorded, else "loading".
    Q_INVOKABLE static QString contentState(bool smokesLoaded, const QVariant &loadProblem, bool sessionExpired = false);
    // A quick link as one spoken element: "3 in progress".
    Q_INVOKABLE static QString quickLinkLabel(int count, const QString &title);
    // The count as a whole number of the user's locale.
    Q_INVOKABLE static QString count(int count);
    // The next-smoke card's title: whether any smoke at all is upcoming, on the smoker or finished.
    Q_INVOKABLE static QString nextSmokeTitle(int upcoming, int active, int past);
    // Under a smoker card's grill temperature: "last grill reading" once the smoker is offline.
    Q_INVOKABLE static QString grillCaption(const QString &cookState);
};

} // namespace cinderly
