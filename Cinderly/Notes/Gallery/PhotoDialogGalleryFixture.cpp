/*
 * Builds the gallery's photo dialog and drives it to one fixed picture. The constructor fills a
 * temporary folder with generated JPEGs, and once the QML component is complete, open() asks the
 * host for a dialog and points it at that folder. A timer then polls until the dialog's list holds
 * the photos, sends it key presses and reports that through settled.
 */
#include "Cinderly/Notes/Gallery/PhotoDialogGalleryFixture.h"

#include "Cinderly/App/FileDialogHost.h"
#include "Cinderly/App/FileDialogLook.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtGui/qevent.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qwindow.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The photos of one cook, as a camera's import names them, and a folder of older ones.
constexpr const char *photoNames[] = {"Brisket, first hour.jpg", "Bark at the wrap.jpg", "Probe in the flat.jpg",
                                      "Resting.jpg", "Sliced.jpg", "Smoke ring.jpg"};

// Sends both halves of a key stroke straight to the window. sendEvent() returns only after the
// event has been handled, so the strokes of a series take effect in order, and the events can live
// on the stack.
void press(QWindow &window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&window, &down);
    QCoreApplication::sendEvent(&window, &up);
}

} // namespace

PhotoDialogGalleryFixture::PhotoDialogGalleryFixture(QObject *parent)
    : QObject(parent)
{
    m_listing.setInterval(50);
    connect(&m_listing, &QTimer::timeout, this, &PhotoDialogGalleryFixture::pickOnceListed);
    makePhotos();
}

PhotoDialogGalleryFixture::~PhotoDialogGalleryFixture() = default;

void PhotoDialogGalleryFixture::componentComplete()
{
    // Queued, so open() runs from the event loop after the component's completion has returned,
    // not in the middle of it.
    QMetaObject::invokeMethod(this, &PhotoDialogGalleryFixture::open, Qt::QueuedConnection);
}

QString PhotoDialogGalleryFixture::photoFolder() const
{
    return m_folder.filePath(u"Pork butt"_s);
}

void PhotoDialogGalleryFixture::makePhotos()
{
    QDir().mkpath(photoFolder());
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(150, 80, 40));
    // So that the pictures do not change from day to day.
    const QDateTime taken(QDate(2025, 6, 15), QTime(14, 30), Qt::UTC);
    // Each file gets a modification time one minute after the one before, 14:30 to 14:35 UTC for
    // the six names, so an order by date is as fixed as one by name.
    int minute = 0;
    for (const char *name : photoNames) {
        const QString path = QDir(photoFolder()).filePath(QString::fromUtf8(name));
        picture.save(path, "JPEG", 80);
        QFile file(path);
        if (file.open(QIODevice::ReadWrite))
            file.setFileTime(taken.addSecs(60 * minute++), QFileDevice::FileModificationTime);
    }
}

void PhotoDialogGalleryFixture::open()
{
    // There is no engine when the fixture was not created by QML, and no folder when the temporary
    // one could not be made; either way nothing opens and settled keeps its value.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || !m_folder.isValid())
        return;
    if (!m_host)
        m_host = std::make_unique<FileDialogHost>(*engine);
    m_settled = false;
    Q_EMIT settledChanged();
    // The answer callback is empty because the gallery shows the dialog and makes no use of the
    // files chosen.
    m_host->ask({.title = u"Choose Photos"_s, .images = true, .room = m_room}, [](const QStringList &) {});
    if (QObject *dialog = m_host->currentDialog())
        dialog->setProperty("currentFolder", QUrl::fromLocalFile(photoFolder()));
    m_listing.start();
}

void PhotoDialogGalleryFixture::pickOnceListed()
{
    QObject *dialog = m_host ? m_host->currentDialog() : nullptr;
    QWindow *window = dialog ? dialog->property("parentWindow").value<QWindow *>() : nullptr;
    QObject *picker = dialog ? FileDialogLook::shownPicker(*dialog, window) : nullptr;
    auto *list = picker ? picker->findChild<QQuickItem *>(u"fileDialogListView"_s) : nullptr;
    // A dialog that has closed will never list its folder, so the polling ends here and settled
    // stays false. A list that is merely not ready takes the return below, which leaves the timer
    // running for another try in 50 ms.
    if (!dialog || !window) {
        m_listing.stop();
        return;
    }
    if (!list || !picker->property("opened").toBool() || list->property("count").toInt() != int(std::size(photoNames)))
        return;
    m_listing.stop();
    // From the first photo down past the room: the picks stop at it, the keys' row goes on.
    list->forceActiveFocus();
    press(*window, Qt::Key_Home, Qt::NoModifier);
    // One press more than the room: with a room of 2, three Shift+Down presses from the first row.
    for (int step = 0; step <= m_room; ++step)
        press(*window, Qt::Key_Down, Qt::ShiftModifier);
    m_settled = true;
    Q_EMIT settledChanged();
}

} // namespace cinderly

#include "moc_PhotoDialogGalleryFixture.cpp"
