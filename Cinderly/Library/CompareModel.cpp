/*
 * Holds up to four cook ids and works out the header, candidate and table rows afresh at each read
 * from what the store has, so no row is cached. Setters store a new value and then emit; `changed`
 * tells a view to read the rows again. A new app, store or id list also goes through
 * `loadMissing`, which cancels the running load and starts another for cooks that are absent or
 * have no readings. `load` keeps no result of its own: a cook appears once the store can return
 * it. A generation number ties the loading flag to the newest load.
 */
#include "Cinderly/Library/CompareModel.h"

#include "Cinderly/Analysis/CookSummary.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qvariantmap.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr QChar compareDash = u'\u2014';

// The day is taken in local time: a cook started at 23:30 UTC shows the next day's date for a
// viewer two hours ahead.
QString dateText(Date date)
{
    return QLocale().toString(QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date)).toLocalTime().date(),
                              u"MMM d, yyyy"_s);
}

} // namespace

CompareModel::CompareModel(QObject *parent)
    : QObject(parent)
{
}

CompareModel::~CompareModel() = default;

void CompareModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    loadMissing();
    Q_EMIT inputsChanged();
}

void CompareModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // The connections below use this object as their context, so they end when it is destroyed.
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        // Cooks outside the list are ignored here, whereas a change of any smoke can alter a title
        // or the candidates.
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (m_ids.contains(id))
                Q_EMIT changed();
        });
        connect(store, &FleetStore::smokesChanged, context, [this] { Q_EMIT changed(); });
    }
    loadMissing();
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

void CompareModel::setIDs(const QStringList &ids)
{
    // Five ids keep the first four. Duplicates stay, and each uses up a place.
    const QStringList kept = ids.mid(0, maximumCooks);
    if (m_ids == kept)
        return;
    m_ids = kept;
    loadMissing();
    Q_EMIT idsChanged();
    Q_EMIT changed();
}

void CompareModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    // `unit` is announced by `inputsChanged` but the table by `changed`, so a new unit needs both
    // signals.
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

QString CompareModel::alignment() const
{
    return m_alignment == CompareChart::AlignMode::start ? u"start"_s : u"onSmoker"_s;
}

void CompareModel::setAlignment(const QString &alignment)
{
    // Any text other than "start" selects the on-smoker alignment.
    const auto mode = alignment == u"start" ? CompareChart::AlignMode::start : CompareChart::AlignMode::onSmoker;
    if (m_alignment == mode)
        return;
    m_alignment = mode;
    Q_EMIT changed();
}

void CompareModel::setShowGrill(bool show)
{
    if (m_showGrill == show)
        return;
    m_showGrill = show;
    Q_EMIT changed();
}

void CompareModel::setShowAutomatic(bool show)
{
    if (m_showAutomatic == show)
        return;
    m_showAutomatic = show;
    Q_EMIT changed();
}

void CompareModel::add(const QString &cookID)
{
    if (m_ids.size() >= maximumCooks)
        return;
    setIDs(m_ids + QStringList{cookID});
}

void CompareModel::remove(const QString &cookID)
{
    QStringList ids = m_ids;
    ids.removeAll(cookID);
    setIDs(ids);
}

QList<Cook> CompareModel::cooks() const
{
    QList<Cook> cooks;
    for (const QString &id : m_ids) {
        // An id without a cook is skipped, so positions here can differ from those in `m_ids`. A
        // cook without readings is still returned.
        if (const std::optional<Cook> cook = m_store ? m_store->cook(id) : std::nullopt)
            cooks.append(*cook);
    }
    return cooks;
}

QString CompareModel::state() const
{
    // Cooks found are counted, not ids: with three ids and two cooks found this is "comparing"
    // even while the third loads.
    if (cooks().size() >= 2)
        return u"comparing"_s;
    return m_loading ? u"waiting"_s : u"tooFew"_s;
}

QString CompareModel::displayTitle(const Cook &cook) const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smokeForCook(cook.id) : std::nullopt;
    return smoke ? smoke->title : cook.title;
}

QVariantList CompareModel::header() const
{
    QVariantList rows;
    const QList<Cook> shown = cooks();
    for (qsizetype index = 0; index < shown.size(); ++index) {
        const Cook &cook = shown[index];
        // `fromStart` marks a cook that lacks the on-smoker mark while that alignment is chosen.
        // The colour index counts shown cooks: for ids A, B and C with B not found, C gets 1.
        rows.append(QVariantMap{
            {u"cookID"_s, cook.id},
            {u"title"_s, displayTitle(cook)},
            {u"date"_s, dateText(cook.startedAt)},
            {u"fromStart"_s, m_alignment == CompareChart::AlignMode::onSmoker && !cook.hasOnSmokerMark()},
            {u"colorIndex"_s, int(index % 4)},
        });
    }
    return rows;
}

QVariantList CompareModel::candidates() const
{
    QVariantList result;
    if (!m_store)
        return result;
    const QList<Cook> shown = cooks();
    // Stays empty if the first id has no cook in the store or that cook has no food type; all
    // candidates then land in `others`.
    std::optional<QString> leadFood;
    if (!m_ids.isEmpty()) {
        if (const std::optional<Cook> first = m_store->cook(m_ids.first()); first && !first->foodTypeIDs().isEmpty())
            leadFood = first->foodTypeIDs().first();
    }
    QList<std::pair<Smoke, QString>> withFood;
    QList<std::pair<Smoke, QString>> others;
    for (const Smoke &smoke : m_store->pastSmokes()) {
        // The first device with a cook stands for the whole smoke. If that cook is already
        // compared the smoke is skipped, even when another of its devices has a cook.
        const QList<SmokeDevice> devices = smoke.devicesWithCooks();
        if (devices.isEmpty() || !devices.first().cookID || m_ids.contains(*devices.first().cookID))
            continue;
        (leadFood && smoke.foodTypes.contains(*leadFood) ? withFood : others).append({smoke, *devices.first().cookID});
    }
    // Smokes sharing the lead food come first, each group in the store's order. With 20 in the
    // first group and 30 in the second, the limit of 25 leaves room for 5 of the second.
    for (const auto &[smoke, cookID] : withFood + others) {
        if (result.size() >= maximumCandidates)
            break;
        const Date date = smoke.summary ? smoke.summary->startAt : smokeStartDate(smoke);
        result.append(QVariantMap{{u"cookID"_s, cookID}, {u"title"_s, smoke.title + u" · "_s + dateText(date)}});
    }
    return result;
}

QVariantList CompareModel::table() const
{
    const TemperatureUnit unit = m_unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    const QList<Cook> shown = cooks();
    QList<QStringList> columns;
    for (const Cook &cook : shown) {
        const CookSummary summary = CookSummary::fromCook(cook);
        // The food rows describe the first item alone; a cook without items gets dashes or the
        // text for a missing temperature.
        const std::optional<CookSummary::ItemFacts> food
            = summary.items.isEmpty() ? std::nullopt : std::optional(summary.items.first());
        const auto temperature = [&](std::optional<double> CookSummary::ItemFacts::*field) {
            return degreesWithUnitText(food ? (*food).*field : std::nullopt, unit);
        };
        // These eleven entries must match `labels` below in number and order, because the rows are
        // built by reading `column[row]` for each label. A rating of 4 repeats the symbol four
        // times, a negative one counts as 0 and gives empty text, and no rating gives the dash.
        columns.append({
            dateText(cook.startedAt),
            cook.smokerName,
            food && food->weight ? *food->weight : QString(compareDash),
            compactDurationText(summary.cookTime),
            food && food->timeToTarget ? compactDurationText(*food->timeToTarget) : QString(compareDash),
            temperature(&CookSummary::ItemFacts::stallStart),
            temperature(&CookSummary::ItemFacts::wrap),
            temperature(&CookSummary::ItemFacts::final),
            degreesWithUnitText(summary.pitAverage, unit),
            cook.rating ? QString(qsizetype(std::max<std::int64_t>(0, *cook.rating)), QChar(0x2605)) : QString(compareDash),
            firstCharacters(cook.notes, 140),
        });
    }
    const char *const labels[] = {"Date", "Smoker", "Weight", "Recorded time", "Time to target", "First stall",
                                  "At wrap", "Final", "Pit average", "Rating", "Notes"};
    QVariantList rows;
    for (qsizetype row = 0; row < qsizetype(std::size(labels)); ++row) {
        QStringList values;
        for (const QStringList &column : columns)
            values.append(column[row]);
        rows.append(QVariantMap{{u"label"_s, QString::fromLatin1(labels[row])}, {u"values"_s, values}});
    }
    return rows;
}

QString CompareModel::chartLabel() const
{
    return u"Temperatures by hours since "_s
           + (m_alignment == CompareChart::AlignMode::start ? u"the start"_s : u"on the smoker"_s);
}

void CompareModel::loadMissing()
{
    QStringList missing;
    for (const QString &id : m_ids) {
        const std::optional<Cook> cook = m_store ? m_store->cook(id) : std::nullopt;
        if (!cook || cook->readings.empty())
            missing.append(id);
    }
    // The old load is cancelled and the generation raised before a new load starts. If load 1 ends
    // after this, its guard finds 1 against 2 and leaves the newer load's flag alone.
    m_load.cancel();
    ++m_generation;
    // A replaced load's flag goes with it.
    if (m_loading) {
        m_loading = false;
        Q_EMIT changed();
    }
    // Without an app nothing can be loaded; `setApp` comes back here once there is one.
    if (missing.isEmpty() || !m_app)
        return;
    m_load = platform::launch(this, load(missing, m_generation));
}

// The list is taken by value because the coroutine goes on using it after `loadMissing` has
// returned and its own list is gone.
platform::Task<void> CompareModel::load(QStringList missing, quint64 generation)
{
    m_loading = true;
    Q_EMIT changed();
    // However the load ends, cancelled included, it leaves the flag off, unless a newer load
    // owns it by then.
    auto done = qScopeGuard([this, generation] {
        if (generation != m_generation || !m_loading)
            return;
        m_loading = false;
        Q_EMIT changed();
    });
    for (const QString &id : missing) {
        // Looked up again for each id, since the app may have gone or changed its service while
        // the previous load was awaited.
        LiveService *live = m_app ? m_app->liveService() : nullptr;
        if (!live)
            break;
        try {
            platform::Task<void> loading = live->loadCook(id);
            co_await std::move(loading);
        } catch (const platform::CancellationError &) {
            // Cancellation is passed on so that the remaining ids are not tried, unlike other
            // errors, which cost only their own id.
            throw;
        } catch (const std::exception &) {
            // Left out without a word; the next change of the list tries it again.
        }
    }
}

} // namespace cinderly

#include "moc_CompareModel.cpp"
