#pragma once

#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>
#include <QtQuick/qquickpainteditem.h>

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

namespace cinderly {

class AppModel;

// One photo of a note: `PhotoImage { app: AppModel; smokeID: ...; photoID: ...; rendition: "thumb" }`.
// A photo still waiting on this device shows its own thumbnail (`pendingThumbnail`) and is never
// looked up elsewhere; any other comes from the photo cache, else from the service, with the cached
// thumbnail in the meantime for a display rendition. Files are read and decoded on a worker, at the
// size the item is drawn, so the images held stay as large as what is on screen. An image once shown
// is replaced only by a later one; a failure keeps what is shown.
class PhotoImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::AppModel *app READ app WRITE setApp NOTIFY sourceChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY sourceChanged)
    Q_PROPERTY(QString photoID READ photoID WRITE setPhotoID NOTIFY sourceChanged)
    // "display" or "thumb".
    Q_PROPERTY(QString rendition READ rendition WRITE setRendition NOTIFY sourceChanged)
    Q_PROPERTY(QByteArray pendingThumbnail READ pendingThumbnail WRITE setPendingThumbnail NOTIFY sourceChanged)
    // Fills the item, cutting what overflows; else fits inside it.
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY fillChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY fillChanged)
    // "none", "thumb" (a thumbnail while the display rendition loads) or "photo".
    Q_PROPERTY(QString shown READ shown NOTIFY shownChanged)

public:
    // The longest edge decoded when the item has no size yet.
    static constexpr int largestEdge = 2048;

    explicit PhotoImage(QQuickItem *parent = nullptr);
    ~PhotoImage() override;

    AppModel *app() const { return m_app.data(); }
    void setApp(AppModel *app);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    const QString &photoID() const { return m_photoID; }
    void setPhotoID(const QString &photoID);
    const QString &rendition() const { return m_rendition; }
    void setRendition(const QString &rendition);
    const QByteArray &pendingThumbnail() const { return m_pendingThumbnail; }
    void setPendingThumbnail(const QByteArray &bytes);
    bool fill() const { return m_fill; }
    void setFill(bool fill);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    const QString &shown() const { return m_shown; }

    void paint(QPainter *painter) override;

    // The image decoded from the bytes at most as large as `size` covers (fill) or holds, keeping
    // its aspect; none for bytes that are no JPEG or PNG or would decode past the budget.
    static std::optional<QImage> decodeScaled(const QByteArray &bytes, QSize size, bool fill);

Q_SIGNALS:
    void sourceChanged();
    void fillChanged();
    void shownChanged();

protected:
    void componentComplete() override;

private:
    void reload();
    platform::Task<void> load();
    void show(QImage image, const QString &shown);
    QSize decodeSize() const;

    QPointer<AppModel> m_app;
    QString m_smokeID;
    QString m_photoID;
    QString m_rendition = QStringLiteral("thumb");
    QByteArray m_pendingThumbnail;
    bool m_fill = true;
    qreal m_radius = 0;
    QImage m_image;
    QString m_shown = QStringLiteral("none");
    bool m_complete = false;
    platform::TaskHandle<void> m_loading;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
