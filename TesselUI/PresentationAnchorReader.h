#pragma once

#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <QtCore/qpointer.h>

namespace tessel {

// Reports the window it is in, for presenting the sign-in from it: the anchor is written when the
// item enters a window, moves to another or leaves it (none then), and keeps whatever the host gave
// it until the item first enters one. It draws nothing.
class PresentationAnchorReader : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)

public:
    explicit PresentationAnchorReader(QQuickItem *parent = nullptr);

    QQuickWindow *anchor() const { return m_anchor; }
    void setAnchor(QQuickWindow *anchor);

Q_SIGNALS:
    void anchorChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    QPointer<QQuickWindow> m_anchor;
};

} // namespace tessel
