/*
 * Lists the phases, notes, photos or smoker slots of one smoke, straight from the store's record.
 * currentKeys gives the ids in the record's order, and rowValues finds the part again by its id,
 * so no model keeps a copy of the data. The shared base watches the store for changes of its
 * smoke; the note and photo lists also follow the sets of hidden ids and leave those parts out.
 */
#include "Cinderly/Fleet/SmokePartsModels.h"

#include "Cinderly/Fleet/SmokeValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

SmokePartsModel::SmokePartsModel(QList<QByteArray> roles, QObject *parent)
    : StoreListModel(std::move(roles), parent)
{
}

void SmokePartsModel::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    reload();
    Q_EMIT smokeIDChanged();
}

void SmokePartsModel::follow(FleetStore &store, QObject *context)
{
    // The flag stays set once the smoke was named: for changes of A then B, with A shown, the
    // second signal must not undo the first.
    QObject::connect(&store, &FleetStore::smokeChanged, context, [this](const QString &id) {
        m_smokeChanged = m_smokeChanged || id == m_smokeID;
    });
    QObject::connect(&store, &FleetStore::smokesChanged, context, [this] {
        // Reading and resetting in one step makes each batch of changes count once, and changes of
        // other smokes cost no reload.
        if (std::exchange(m_smokeChanged, false))
            changed();
    });
}

// Points into the store's own map, so use it within the call and look it up again later; a change
// of the store may leave it dangling.
const Smoke *SmokePartsModel::smoke() const
{
    const FleetStore::SmokeMap &smokes = store()->smokes();
    const auto found = smokes.constFind(m_smokeID);
    return found == smokes.cend() ? nullptr : &*found;
}

void SmokePartsModel::changed()
{
    // Keys first, so the rows match the record; then all rows are refreshed, because a part can
    // change its content and keep its id.
    setKeys(currentKeys());
    refreshAll();
}

PhaseListModel::PhaseListModel(QObject *parent)
    : SmokePartsModel(valueRoles<PhaseValue>("phase"), parent)
{
}

QStringList PhaseListModel::currentKeys() const
{
    const Smoke *shown = smoke();
    return shown ? recordIDs(shown->phases) : QStringList();
}

QVariantList PhaseListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const Smoke *shown = smoke();
    const SmokePhase *phase = shown ? recordWithID(shown->phases, key) : nullptr;
    // An id the smoke no longer has gives a default value, so the row is still filled.
    appendValue(values, phase ? PhaseValue(*phase) : PhaseValue());
    return values;
}

NoteListModel::NoteListModel(QObject *parent)
    : SmokePartsModel(valueRoles<NoteValue>("note"), parent)
{
}

void NoteListModel::follow(FleetStore &store, QObject *context)
{
    // Without the base's connections the list would miss changes of the smoke itself.
    SmokePartsModel::follow(store, context);
    QObject::connect(&store, &FleetStore::hiddenNoteIDsChanged, context, [this] { changed(); });
    // Hiding a photo leaves the note ids as they are but changes the photos and photoCount of a
    // row.
    QObject::connect(&store, &FleetStore::hiddenPhotoIDsChanged, context, [this] { changed(); });
}

QStringList NoteListModel::currentKeys() const
{
    const Smoke *shown = smoke();
    if (!shown)
        return {};
    const QSet<QString> &hidden = store()->hiddenNoteIDs();
    QStringList ids;
    for (const SmokeNote &note : shown->smokeNotes) {
        if (!hidden.contains(note.id))
            ids.append(note.id);
    }
    return ids;
}

QVariantList NoteListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const Smoke *shown = smoke();
    const SmokeNote *note = shown ? recordWithID(shown->smokeNotes, key) : nullptr;
    if (!note) {
        appendValue(values, NoteValue());
        return values;
    }
    // Filtered on a copy, as the store's record keeps the photo while it is hidden. A note with
    // three photos, one hidden, shows a photoCount of 2; with all hidden and no preset its symbol
    // becomes "note.text".
    SmokeNote visible = *note;
    const QSet<QString> &hidden = store()->hiddenPhotoIDs();
    visible.photos.removeIf([&](const SmokePhoto &photo) { return hidden.contains(photo.id); });
    appendValue(values, NoteValue(std::move(visible)));
    return values;
}

PhotoListModel::PhotoListModel(QObject *parent)
    : SmokePartsModel(valueRoles<PhotoValue>("photo"), parent)
{
}

void PhotoListModel::setNoteID(const QString &noteID)
{
    if (m_noteID == noteID)
        return;
    m_noteID = noteID;
    // smokeID and noteID can be set in either order: until the note is found in the smoke,
    // currentKeys returns an empty list.
    reload();
    Q_EMIT noteIDChanged();
}

void PhotoListModel::follow(FleetStore &store, QObject *context)
{
    SmokePartsModel::follow(store, context);
    QObject::connect(&store, &FleetStore::hiddenPhotoIDsChanged, context, [this] { changed(); });
}

QStringList PhotoListModel::currentKeys() const
{
    const Smoke *shown = smoke();
    const SmokeNote *note = shown ? recordWithID(shown->smokeNotes, m_noteID) : nullptr;
    if (!note)
        return {};
    const QSet<QString> &hidden = store()->hiddenPhotoIDs();
    QStringList ids;
    for (const SmokePhoto &photo : note->photos) {
        if (!hidden.contains(photo.id))
            ids.append(photo.id);
    }
    return ids;
}

QVariantList PhotoListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const Smoke *shown = smoke();
    const SmokeNote *note = shown ? recordWithID(shown->smokeNotes, m_noteID) : nullptr;
    // Each step passes null on, so a missing smoke, note or photo all end in the default value.
    const SmokePhoto *photo = note ? recordWithID(note->photos, key) : nullptr;
    appendValue(values, photo ? PhotoValue(*photo) : PhotoValue());
    return values;
}

SmokeDeviceListModel::SmokeDeviceListModel(QObject *parent)
    : SmokePartsModel(valueRoles<SmokeDeviceValue>("device"), parent)
{
}

QStringList SmokeDeviceListModel::currentKeys() const
{
    const Smoke *shown = smoke();
    // Every slot is listed, whatever its state; an unknown smoke gives no rows.
    return shown ? recordIDs(shown->devices) : QStringList();
}

QVariantList SmokeDeviceListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const Smoke *shown = smoke();
    const SmokeDevice *device = shown ? recordWithID(shown->devices, key) : nullptr;
    appendValue(values, device ? SmokeDeviceValue(*device) : SmokeDeviceValue());
    return values;
}

} // namespace cinderly

#include "moc_SmokePartsModels.cpp"
