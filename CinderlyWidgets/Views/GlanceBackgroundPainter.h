#pragma once

// The widget's background: a vertical gradient with a faint red glow rising from below its bottom
// edge.

#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly::widgets {

class GlanceBackgroundPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

public:
    explicit GlanceBackgroundPainter(QQuickItem *parent = nullptr);

    bool dark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void darkChanged();

private:
    bool m_dark = false;
};

} // namespace cinderly::widgets
