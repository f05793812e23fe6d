/*
 * Feeds the timeline items of one smoke to a list as keys and row values. Each change of the
 * store, of the moment or of the automatic switch ends in changed() of the base class.
 * currentKeys() does the whole computation: it fills the row cache, returns the keys in display
 * order and updates the summary behind the buttons. rowValues() then only looks up that cache, so
 * it depends on an earlier currentKeys() call.
 */
#include "Cinderly/SmokeDetail/TimelineModel.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeDetail/SmokePageClock.h"
#include "Cinderly/SmokeDetail/TimelineItems.h"

#include "Platform/Json/RawValues.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The order is a contract with timelineRow(), which returns its values by position. A role added
// here needs its value at the same place there.
const QList<QByteArray> &timelineRoles()
{
    static const QList<QByteArray> roles{"itemID",    "kind",         "symbol",    "time",      "title",
                                         "secondary", "smallTitle",   "heading",   "firstInGroup", "noteID",
                                         "isPending", "photoCount",   "firstPhotoID", "firstPhotoPending", "photoLabel"};
    return roles;
}

QString kindName(TimelineItem::Kind kind)
{
    switch (kind) {
    case TimelineItem::Kind::note: return u"note"_s;
    case TimelineItem::Kind::phaseStart: return u"phaseStart"_s;
    case TimelineItem::Kind::finish: return u"finish"_s;
    case TimelineItem::Kind::deviceStart: return u"deviceStart"_s;
    case TimelineItem::Kind::deviceStop: return u"deviceStop"_s;
    case TimelineItem::Kind::event: break;
    }
    return u"event"_s;
}

// The photo roles are filled for notes alone; other kinds report 0 photos and empty ids. A
// non-empty heading is what marks the first row of a group.
QVariantList timelineRow(const TimelineItem &item, const SmokeTimeText &text, std::optional<Date> dayReference,
                         const QString &heading)
{
    const bool isNote = item.kind == TimelineItem::Kind::note;
    const qsizetype photos = isNote ? item.note.photos.size() : 0;
    const QString photoLabel = photos == 1 ? u"1 photo"_s : QString::number(photos) + u" photos"_s;
    return {item.id(),
            kindName(item.kind),
            item.symbol(),
            text.recordingTime(item.date, dayReference),
            item.title(),
            item.isSecondary(),
            item.hasSmallTitle(),
            heading,
            !heading.isEmpty(),
            isNote ? item.note.id : QString(),
            isNote && item.note.isPending,
            int(photos),
            photos > 0 ? item.note.photos.first().id : QString(),
            photos > 0 && item.note.photos.first().hasPendingThumbnail(),
            photoLabel};
}

} // namespace

TimelineModel::TimelineModel(QObject *parent)
    : SmokePartsModel(timelineRoles(), parent)
{
}

// Without a store there are no rows to refresh, so only the property's own signal goes out. With
// one, the rows are refreshed before that signal.
void TimelineModel::setShowsAutomatic(bool shows)
{
    if (m_showsAutomatic == shows)
        return;
    m_showsAutomatic = shows;
    if (store())
        changed();
    Q_EMIT showsAutomaticChanged();
}

void TimelineModel::setNow(double now)
{
    if (m_now == now)
        return;
    m_now = now;
    if (store())
        changed();
    Q_EMIT nowChanged();
}

// Hidden notes and photos change the rows without changing the smoke, so they need connections of
// their own. With context as the receiver, these end when it is destroyed.
void TimelineModel::follow(FleetStore &store, QObject *context)
{
    SmokePartsModel::follow(store, context);
    QObject::connect(&store, &FleetStore::hiddenNoteIDsChanged, context, [this] { changed(); });
    QObject::connect(&store, &FleetStore::hiddenPhotoIDsChanged, context, [this] { changed(); });
}

QStringList TimelineModel::currentKeys() const
{
    m_rows.clear();
    // The summary is reset along with the rows, so that no edit right or preset of an earlier
    // smoke stays behind.
    const Smoke *shown = store() ? smoke() : nullptr;
    if (!shown) {
        setSummary(false, false, {});
        return {};
    }
    const SmokeSchedule schedule = pageSchedule(*store(), *shown, pageMoment(m_now));
    const QList<TimelineItem> items = timelineItems(*shown, store()->hiddenNoteIDs(), store()->hiddenPhotoIDs(), m_showsAutomatic);
    const QList<TimelineGroup> groups = timelineGroups(items, schedule);
    const SmokeTimeText text = SmokeTimeText::forSmoke(*shown);
    // Past a day of recording the clock times repeat: the later ones carry their weekday.
    const std::optional<Date> day =
        recordingDayReference(*shown, FleetRecords{&store()->cooks(), &store()->smokes(), store()->now()});

    QStringList keys;
    keys.reserve(items.size());
    // Groups and items are ascending, so both loops run backwards to put the latest first. The
    // heading therefore goes to the latest item of each group.
    for (auto group = groups.crbegin(); group != groups.crend(); ++group) {
        const QString heading = timelineGroupHeading(group->title, schedule, *shown, day);
        bool first = true;
        for (auto item = group->items.crbegin(); item != group->items.crend(); ++item) {
            QString key = item->id();
            // Ids are unique within one smoke; a service that repeats one still gets every row.
            while (m_rows.contains(key))
                key += u'+';
            // Stored under the final key: a second "event-7" becomes "event-7+", a third
            // "event-7++". The itemID role still holds the plain id.
            m_rows.insert(key, timelineRow(*item, text, day, first ? heading : QString()));
            keys.append(key);
            first = false;
        }
    }

    QVariantList presets;
    for (const MarkPreset preset : quickNotePresets(*shown).mid(0, 3)) {
        presets.append(QVariantMap{{u"preset"_s, platform::json::rawValue(preset)},
                                   {u"label"_s, label(preset)},
                                   {u"symbol"_s, symbol(preset)}});
    }
    setSummary(!shown->devicesWithCooks().isEmpty(), shown->canEdit, std::move(presets));
    return keys;
}

QVariantList TimelineModel::rowValues(const QString &key) const
{
    return m_rows.value(key);
}

// Runs on each pass of currentKeys(), so it signals only when one of the three values differs.
// They are stored before the signal, and listeners read the new state.
void TimelineModel::setSummary(bool hasRecordings, bool canEdit, QVariantList quickPresets) const
{
    if (m_hasRecordings == hasRecordings && m_canEdit == canEdit && m_quickPresets == quickPresets)
        return;
    m_hasRecordings = hasRecordings;
    m_canEdit = canEdit;
    m_quickPresets = std::move(quickPresets);
    // Read from currentKeys(); the change is the model's own.
    Q_EMIT const_cast<TimelineModel *>(this)->summaryChanged();
}

// Searches the timeline with the hidden sets applied, so a note already hidden is not found and
// gives false. The note handed to the store is the timeline's copy, without its hidden photos.
bool TimelineModel::deleteNote(const QString &noteID)
{
    const Smoke *shown = store() ? smoke() : nullptr;
    if (!shown || !shown->canEdit)
        return false;
    const QList<TimelineItem> items = timelineItems(*shown, store()->hiddenNoteIDs(), store()->hiddenPhotoIDs(), true);
    for (const TimelineItem &item : items) {
        if (item.kind == TimelineItem::Kind::note && item.note.id == noteID) {
            // Returns right after the call, so the smoke pointer is not used again once the store
            // has been told to delete.
            store()->deleteNote(shown->id, item.note);
            return true;
        }
    }
    return false;
}

} // namespace cinderly

#include "moc_TimelineModel.cpp"
