#pragma once

// Qt's and the standard headers first: moc reads the task headers' <concepts> and needs the
// library's configuration defined before it.
#include <QtCore/qurl.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>
#include <optional>

#include "TesselPromo/AppIcon.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

namespace tessel {

// A promoted app's icon, or the glow behind its card, from the shared icon cache: an icon loaded
// before shows at once, a missing one is loaded once per address. Drawn filling the item (aspect
// fill), clipped to a rounded square of `radius`; the glow fades out towards the bottom.
class AppIconImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool glow READ glow WRITE setGlow NOTIFY glowChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Something to draw: the icon, or with `glow` the glow.
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)

public:
    explicit AppIconImage(QQuickItem *parent = nullptr);
    ~AppIconImage() override;

    const QUrl &url() const { return m_url; }
    void setUrl(const QUrl &url);
    bool glow() const { return m_glow; }
    void setGlow(bool glow);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool hasImage() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void urlChanged();
    void glowChanged();
    void radiusChanged();
    void imageChanged();

private:
    void setIcon(std::optional<AppIcon> icon);

    QUrl m_url;
    bool m_glow = false;
    qreal m_radius = 0;
    std::optional<AppIcon> m_icon;
    platform::TaskHandle<void> m_load;
    platform::TaskScope m_tasks{this};
};

} // namespace tessel
