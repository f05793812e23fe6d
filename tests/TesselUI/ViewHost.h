#pragma once

#include "ViewTestSupport/ViewHarness.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariantmap.h>

namespace viewtest {

// An account view in the shared view harness, with TesselUI imported and the application's
// controls' style, and lookups and presses of controls by objectName.
class ViewHost : public ViewHarness
{
public:
    // `qml` declares the view ("Item { … }"); its root gets the initial properties. Throws when it
    // does not load, warnings included.
    explicit ViewHost(const QByteArray &qml, const QVariantMap &properties = {}, QSize windowSize = QSize(480, 800));

    // Any object, items or not; also what a popup shows, which lives under the window's overlay.
    QObject *find(const QString &objectName) const;
    // Every item with that name at or below `from` (the whole window: popups and delegates
    // included), top to bottom.
    QList<QQuickItem *> all(const QString &objectName, QQuickItem *from = nullptr) const;

    QString text(const QString &objectName) const;
    // Shown: its own visible flag and every parent's.
    bool isShown(const QString &objectName) const;
    bool isEnabled(const QString &objectName) const;
    // Presses a button the way its clicked signal reports it.
    using ViewHarness::click;
    void click(const QString &objectName) const;

    // The errors of the last load, for failure messages.
    QString errors() const { return lastErrors(); }
};

} // namespace viewtest
