/*
 * Steps through the photos of one note and prepares a shareable copy of the one on show. The list
 * is not stored: photos() derives it from the store on each call, and the texts, the index and the
 * stepping build on it. Changes of the store, smoke or note go through keepCurrent(), which moves
 * to a photo that still exists or asks the view to close. setCurrent() is the one place where the
 * photo changes, and it restarts prepareShare(), whose files are removed with the model.
 */
#include "Cinderly/Notes/PhotoViewerModel.h"

#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "Platform/AppPaths.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>

using namespace Qt::StringLiterals;

namespace cinderly {

PhotoViewerModel::PhotoViewerModel(QObject *parent)
    : QObject(parent)
{
}

PhotoViewerModel::~PhotoViewerModel()
{
    // Closing the tasks comes before the removal, so that no prepareShare() writes another file
    // once the list has been walked.
    m_tasks.close();
    // Nothing of a closed viewer stays behind.
    for (const QString &file : std::as_const(m_written))
        QFile::remove(file);
}

void PhotoViewerModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    Q_EMIT inputsChanged();
}

void PhotoViewerModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // Both connections below use the context object that follow() returns, so they end when that
    // object is destroyed.
    QObject *context = m_following.follow(store, [this] { keepCurrent(); });
    if (store) {
        connect(store, &FleetStore::smokeChanged, context, [this](const QString &id) {
            if (id == m_smokeID)
                keepCurrent();
        });
        connect(store, &FleetStore::hiddenPhotoIDsChanged, context, [this] { keepCurrent(); });
    }
    keepCurrent();
    Q_EMIT inputsChanged();
}

void PhotoViewerModel::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    keepCurrent();
    Q_EMIT inputsChanged();
}

void PhotoViewerModel::setNoteID(const QString &noteID)
{
    if (m_noteID == noteID)
        return;
    m_noteID = noteID;
    keepCurrent();
    Q_EMIT inputsChanged();
}

void PhotoViewerModel::setCurrent(const QString &current)
{
    if (m_current == current)
        return;
    m_current = current;
    // Only the photo on show may offer a copy.
    m_sharing.cancel();
    // The old path is withdrawn before the new copy is started, so the view never offers the
    // former photo's file under the new one. The file itself stays on disk until the destructor.
    setShareFile({});
    if (!current.isEmpty())
        m_sharing = platform::launch(this, prepareShare(current));
    Q_EMIT currentChanged();
    Q_EMIT changed();
}

QList<SmokePhoto> PhotoViewerModel::photos() const
{
    QList<SmokePhoto> photos;
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    if (!smoke)
        return photos;
    for (const SmokeNote &note : smoke->smokeNotes) {
        if (note.id != m_noteID)
            continue;
        for (const SmokePhoto &photo : note.photos) {
            // Photos that still carry a pending thumbnail, and those the store hides, are left
            // out, so positions and totals count just the remaining ones.
            if (!photo.pendingThumbnail && !m_store->hiddenPhotoIDs().contains(photo.id))
                photos.append(photo);
        }
    }
    return photos;
}

QStringList PhotoViewerModel::photoIDs() const
{
    QStringList ids;
    for (const SmokePhoto &photo : photos())
        ids.append(photo.id);
    return ids;
}

int PhotoViewerModel::index() const
{
    // Gives -1 when the current photo is not in the list.
    return int(photoIDs().indexOf(m_current));
}

void PhotoViewerModel::keepCurrent()
{
    const QStringList ids = photoIDs();
    // Sent even if the current photo stays, since the totals, caption or cover state may have
    // changed around it.
    Q_EMIT changed();
    // While the inputs are still being set, an empty list says nothing about the note, so the
    // viewer must not be asked to close yet.
    if (!m_store || m_smokeID.isEmpty() || m_noteID.isEmpty())
        return;
    if (ids.isEmpty()) {
        Q_EMIT closeRequested();
        return;
    }
    // This also picks the first photo on opening, when no current one has been set.
    if (!ids.contains(m_current))
        setCurrent(ids.first());
}

QString PhotoViewerModel::title() const
{
    const QStringList ids = photoIDs();
    const qsizetype at = ids.indexOf(m_current);
    // A single photo needs no position, and one that is gone has none. Otherwise the index is
    // shown from one: index 2 of 5 photos reads "3 of 5".
    if (ids.size() < 2 || at < 0)
        return u"Photo"_s;
    return u"%1 of %2"_s.arg(at + 1).arg(ids.size());
}

QString PhotoViewerModel::pageLabel() const
{
    const QStringList ids = photoIDs();
    const qsizetype at = ids.indexOf(m_current);
    if (at < 0)
        return {};
    QString label = u"Photo %1 of %2"_s.arg(at + 1).arg(ids.size());
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    // The conditional yields a list by value, which lives until the loop ends; without a smoke it
    // is empty and the label keeps just the position.
    for (const SmokeNote &note : smoke ? smoke->smokeNotes : QList<SmokeNote>()) {
        if (note.id != m_noteID)
            continue;
        label += u", "_s + SmokeTimeText::forSmoke(*smoke).formatter.clockTime(millisecondsSince1970(note.time));
        if (!note.text.isEmpty())
            label += u", "_s + note.text;
    }
    return label;
}

QString PhotoViewerModel::caption() const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    for (const SmokeNote &note : smoke ? smoke->smokeNotes : QList<SmokeNote>()) {
        // A note with neither text nor a preset other than MarkPreset::note gets no caption,
        // rather than a title that says nothing about it.
        if (note.id == m_noteID && ((note.preset && *note.preset != MarkPreset::note) || !note.text.isEmpty()))
            return note.title();
    }
    return {};
}

bool PhotoViewerModel::canEdit() const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    return smoke && smoke->canEdit;
}

bool PhotoViewerModel::isCover() const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    return smoke && smoke->coverPhotoID && *smoke->coverPhotoID == m_current;
}

void PhotoViewerModel::step(int delta)
{
    const QStringList ids = photoIDs();
    const qsizetype at = ids.indexOf(m_current);
    // There is no wrapping: a step past either end, or from a photo no longer listed, does
    // nothing.
    if (at < 0 || at + delta < 0 || at + delta >= ids.size())
        return;
    setCurrent(ids[at + delta]);
}

void PhotoViewerModel::deleteCurrent()
{
    const QList<SmokePhoto> list = photos();
    const auto found = std::find_if(list.begin(), list.end(), [this](const SmokePhoto &photo) { return photo.id == m_current; });
    if (found == list.end())
        return;
    const qsizetype at = found - list.begin();
    // The neighbour is chosen while the photo is still listed: the next one, or the previous one
    // at the end. Of a, b and c, deleting b leads to c, and deleting c leads to b.
    std::optional<QString> next;
    if (at + 1 < list.size())
        next = list[at + 1].id;
    else if (at > 0)
        next = list[at - 1].id;
    const SmokePhoto deleted = *found;
    // Moving on comes before the deletion. Otherwise a change signal from the store could find the
    // current photo missing, and keepCurrent() would jump to the first one.
    if (next)
        setCurrent(*next);
    // A photo was found, so there is a store: photos() is empty without one.
    m_store->deletePhoto(m_smokeID, deleted);
    if (!next)
        Q_EMIT closeRequested();
}

void PhotoViewerModel::useAsCover()
{
    if (!m_store || m_current.isEmpty())
        return;
    // Runs on with the store when the viewer closes; the store's toasts tell how it went.
    platform::launch(m_store.data(), m_store->setCoverPhoto(m_smokeID, m_current));
}

std::optional<QString> PhotoViewerModel::shareFileName(const QString &photoID)
{
    // The id becomes part of a file name, so one with path separators or dots gets no name:
    // "ab_12" gives "Cinderly-photo-ab_12.jpg", while "../x" gives none and no copy is made.
    static const QRegularExpression safe(u"^[A-Za-z0-9_-]+$"_s);
    if (!safe.match(photoID).hasMatch())
        return std::nullopt;
    return u"Cinderly-photo-"_s + photoID + u".jpg"_s;
}

void PhotoViewerModel::setShareFile(const QString &file)
{
    if (m_shareFile == file)
        return;
    m_shareFile = file;
    Q_EMIT shareFileChanged();
}

// The id is taken by value, because the coroutine may still run after the caller's reference has
// gone.
platform::Task<void> PhotoViewerModel::prepareShare(QString photoID)
{
    SmokeService *smokes = m_app ? m_app->smokeService() : nullptr;
    const std::optional<QString> name = shareFileName(photoID);
    const QString folder = m_shareFolder.isEmpty() ? platform::AppPaths::temporaryFolder() : m_shareFolder;
    if (!smokes || !name || folder.isEmpty())
        co_return;
    platform::Task<std::optional<QByteArray>> loading = smokes->loadPhoto(photoID, PhotoRendition::display, m_smokeID);
    const std::optional<QByteArray> bytes = co_await std::move(loading);
    if (!bytes)
        co_return;
    const QString path = QDir(folder).filePath(*name);
    // If loading or writing fails, the share file stays empty and the view has nothing to offer.
    if (!platform::writeWholeFile(path, *bytes, platform::WholeFileOptions::privateFile()))
        co_return;
    // Coming back to a photo writes the same path again, so it is listed once for removal.
    if (!m_written.contains(path))
        m_written.append(path);
    // The path is announced last, when the file is complete and already listed for removal.
    setShareFile(path);
}

} // namespace cinderly

#include "moc_PhotoViewerModel.cpp"
