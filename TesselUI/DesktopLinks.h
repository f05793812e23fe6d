#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

// Opens a web address from a view in the desktop's browser; anything but https is refused.
class DesktopLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DesktopLinks(QObject *parent = nullptr);

    // True when the desktop took the address.
    Q_INVOKABLE bool open(const QUrl &url) const;
};

} // namespace tessel
