#pragma once

// The photo dialog as the note editor opens it, for the gallery: over a folder of photos the
// fixture makes, with the sentence of the note's room, the photos picked with the keys as far as
// the room lets them and the keys' row past them, outlined.

#include <QtCore/qobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace cinderly {

class FileDialogHost;

class PhotoDialogGalleryFixture : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // How many more photos the note can take.
    Q_PROPERTY(int room MEMBER m_room NOTIFY roomChanged)
    // The dialog shows its picks.
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    explicit PhotoDialogGalleryFixture(QObject *parent = nullptr);
    ~PhotoDialogGalleryFixture() override;

    bool settled() const { return m_settled; }

    void classBegin() override {}
    // Opens the dialog once the page is in its window.
    void componentComplete() override;

    Q_INVOKABLE void open();

Q_SIGNALS:
    void roomChanged();
    void settledChanged();

private:
    QString photoFolder() const;
    void makePhotos();
    void pickOnceListed();

    int m_room = 2;
    bool m_settled = false;
    QTemporaryDir m_folder;
    std::unique_ptr<FileDialogHost> m_host;
    // The dialog reads its folder on a thread of its own.
    QTimer m_listing;
};

} // namespace cinderly
