#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// The sheets of one window take turns: one is shown at a time, and a sheet asked for while another
// shows waits until that one is gone. Sheets say by name whether they are wanted.
class SheetQueue : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The sheet shown; empty when none.
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)

public:
    explicit SheetQueue(QObject *parent = nullptr);

    QString current() const { return m_wanted.value(0); }

    Q_INVOKABLE void want(const QString &name, bool wanted);

Q_SIGNALS:
    void currentChanged();

private:
    // In the order they were asked for; the first is shown.
    QStringList m_wanted;
};

} // namespace cinderly
