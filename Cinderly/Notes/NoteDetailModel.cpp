/*
 * Turns one note, found by smoke and note id in the store, into the strings, photo tiles and flags
 * that the detail shows. No note is cached: each getter looks it up again through note(), which
 * leaves out what the store hides. That is why a single changed() signal, sent when an id, the
 * store or its data changes, is enough to refresh all the properties but the store.
 */
#include "Cinderly/Notes/NoteDetailModel.h"

#include "Cinderly/SmokeDetail/TimelineItems.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Notes/NoteText.h"

#include "Platform/Json/RawValues.h"

#include <QtCore/qvariantmap.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

NoteDetailModel::NoteDetailModel(QObject *parent)
    : QObject(parent)
{
}

NoteDetailModel::~NoteDetailModel() = default;

// Follows the store's signals with the returned context as receiver, so these connections end when
// that object does rather than with this model. Changes to other smokes are filtered out by id,
// while a change to either hidden list refreshes without such a check.
void NoteDetailModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        connect(store, &FleetStore::smokeChanged, context, [this](const QString &id) {
            if (id == m_smokeID)
                Q_EMIT changed();
        });
        connect(store, &FleetStore::hiddenNoteIDsChanged, context, [this] { Q_EMIT changed(); });
        connect(store, &FleetStore::hiddenPhotoIDsChanged, context, [this] { Q_EMIT changed(); });
    }
    Q_EMIT storeChanged();
    Q_EMIT changed();
}

void NoteDetailModel::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    Q_EMIT changed();
}

void NoteDetailModel::setNoteID(const QString &noteID)
{
    if (m_noteID == noteID)
        return;
    m_noteID = noteID;
    Q_EMIT changed();
}

std::optional<Smoke> NoteDetailModel::smoke() const
{
    return m_store ? m_store->smoke(m_smokeID) : std::nullopt;
}

// Returns a copy, so dropping the hidden photos changes nothing in the store. The other getters
// build on this filtered copy, so counts, tiles, the aspect and the delete title agree about which
// photos there are.
std::optional<SmokeNote> NoteDetailModel::note() const
{
    if (!m_store || m_store->hiddenNoteIDs().contains(m_noteID))
        return std::nullopt;
    const std::optional<Smoke> found = smoke();
    if (!found)
        return std::nullopt;
    for (const SmokeNote &candidate : found->smokeNotes) {
        if (candidate.id != m_noteID)
            continue;
        SmokeNote shown = candidate;
        shown.photos.removeIf([this](const SmokePhoto &photo) { return m_store->hiddenPhotoIDs().contains(photo.id); });
        return shown;
    }
    return std::nullopt;
}

// Joins the day and the note's moment in the smoke with a middle dot; without a moment label the
// day stands alone. Using m_store below needs no check of its own, since a smoke is only found
// when there is a store.
QString NoteDetailModel::dayLine() const
{
    const std::optional<SmokeNote> shown = note();
    const std::optional<Smoke> found = smoke();
    if (!shown || !found)
        return {};
    const SmokeTimeText text = SmokeTimeText::forSmoke(*found);
    QString line = text.formatter.dayText(millisecondsSince1970(shown->time));
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(*found, m_store->now());
    if (const std::optional<QString> moment = noteMomentLabel(shown->time, schedule))
        line += u" · "_s + *moment;
    return line;
}

QString NoteDetailModel::clockText() const
{
    const std::optional<SmokeNote> shown = note();
    const std::optional<Smoke> found = smoke();
    if (!shown || !found)
        return {};
    return SmokeTimeText::forSmoke(*found).formatter.clockTime(millisecondsSince1970(shown->time));
}

// Empty for no note, no preset and the plain note kind alike. presetLabel() and presetSymbol()
// rely on this: a string that is not empty means that both the note and its preset are there to
// dereference.
QString NoteDetailModel::preset() const
{
    const std::optional<SmokeNote> shown = note();
    if (!shown || !shown->preset || *shown->preset == MarkPreset::note)
        return {};
    return platform::json::rawValue(*shown->preset);
}

QString NoteDetailModel::presetLabel() const
{
    const std::optional<SmokeNote> shown = note();
    return preset().isEmpty() ? QString() : label(*shown->preset);
}

QString NoteDetailModel::presetSymbol() const
{
    const std::optional<SmokeNote> shown = note();
    return preset().isEmpty() ? QString() : symbol(*shown->preset);
}

QString NoteDetailModel::text() const
{
    const std::optional<SmokeNote> shown = note();
    return shown ? shown->text : QString();
}

// Numbers and sizes refer to the tiles shown, not to the whole note: with eight photos there are
// six tiles, and the first is spoken as “Photo 1 of 6”.
QVariantList NoteDetailModel::photos() const
{
    QVariantList photos;
    const std::optional<SmokeNote> shown = note();
    if (!shown)
        return photos;
    const QList<SmokePhoto> tiles = shown->photos.mid(0, shownPhotos);
    for (qsizetype index = 0; index < tiles.size(); ++index) {
        const SmokePhoto &photo = tiles[index];
        const bool pending = photo.pendingThumbnail.has_value();
        QString spoken = u"Photo %1 of %2"_s.arg(index + 1).arg(tiles.size());
        if (pending)
            spoken += u", waiting to send"_s;
        // Up to three tiles use the display rendition, and from four on all use the thumbnail. A
        // pending photo uses the thumbnail whatever the count, and carries its bytes in
        // pendingThumbnail.
        photos.append(QVariantMap{{u"id"_s, photo.id},
                                  {u"pending"_s, pending},
                                  {u"pendingThumbnail"_s, photo.pendingThumbnail.value_or(QByteArray())},
                                  {u"rendition"_s, tiles.size() > 3 || pending ? u"thumb"_s : u"display"_s},
                                  {u"label"_s, spoken}});
    }
    return photos;
}

// Width over height of the first visible photo, so 400 by 300 gives about 1.33. Sizes below 1
// count as 1, which keeps a zero height from dividing and a zero width from giving an aspect of 0.
double NoteDetailModel::photoAspect() const
{
    const std::optional<SmokeNote> shown = note();
    if (!shown || shown->photos.isEmpty())
        return 1.0;
    const SmokePhoto &first = shown->photos.first();
    return double(std::max<std::int64_t>(1, first.thumbWidth)) / double(std::max<std::int64_t>(1, first.thumbHeight));
}

// Must pass the same count, aspect and gap as mosaicHeight(), or the tiles would not fit the
// height reserved for them. The count comes from photos() and so never exceeds shownPhotos.
QVariantList NoteDetailModel::tileFrames(double width) const
{
    QVariantList frames;
    for (const QRectF &frame : mosaicTileFrames(photos().size(), width, photoAspect(), mosaicGap))
        frames.append(QVariant(frame));
    return frames;
}

// The lowest bottom edge among the frames, since the last frame need not be the one that reaches
// furthest down. Without photos the height is 0 if the layout gives no frames.
double NoteDetailModel::mosaicHeight(double width) const
{
    double height = 0;
    for (const QRectF &frame : mosaicTileFrames(photos().size(), width, photoAspect(), mosaicGap))
        height = std::max(height, frame.bottom());
    return height;
}

// A note that is itself pending takes precedence over its photos. Otherwise one pending photo is
// enough, even one beyond the six tiles.
QString NoteDetailModel::waitingText() const
{
    const std::optional<SmokeNote> shown = note();
    if (!shown)
        return {};
    if (shown->isPending)
        return u"Waiting to send"_s;
    if (std::any_of(shown->photos.begin(), shown->photos.end(), [](const SmokePhoto &photo) { return photo.pendingThumbnail.has_value(); }))
        return u"Some photos are waiting to send"_s;
    return {};
}

// A note still waiting to be sent can't be edited, even in a smoke that allows editing.
bool NoteDetailModel::canEdit() const
{
    const std::optional<SmokeNote> shown = note();
    const std::optional<Smoke> found = smoke();
    return shown && found && found->canEdit && !shown->isPending;
}

QString NoteDetailModel::deleteTitle() const
{
    const std::optional<SmokeNote> shown = note();
    return shown && !shown->photos.isEmpty() ? u"Delete Note and Photos"_s : u"Delete Note"_s;
}

bool NoteDetailModel::hasPhoto(const QString &photoID) const
{
    const std::optional<SmokeNote> shown = note();
    return shown && std::any_of(shown->photos.begin(), shown->photos.end(), [&](const SmokePhoto &photo) { return photo.id == photoID; });
}

// Does nothing once the note is hidden or gone, so a repeated call after the store has hidden it
// deletes nothing more.
void NoteDetailModel::deleteNote()
{
    if (const std::optional<SmokeNote> shown = note())
        m_store->deleteNote(m_smokeID, *shown);
}

} // namespace cinderly

#include "moc_NoteDetailModel.cpp"
