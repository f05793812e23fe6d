/*
 * Turns a list of earlier smokes into rows of display texts and curve points for the views. New
 * items or a new store first start a walk that loads the listed cooks without readings, then emit
 * changed() at once, so rows can show before their curves exist. When a listed cook changes in the
 * store, changed() goes out again and rows() is read afresh. Nothing is cached between reads:
 * rows() builds each row from m_items, the unit and the store's present cooks.
 */
#include "Cinderly/Library/PreviousSmokeRowsModel.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Analysis/WeightText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qvariantmap.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr QChar emDash = u'\u2014';

// Compares calendar days in local time, not spans of 24 hours: a smoke begun at 23:50 reads
// "Yesterday" twenty minutes later.
QString dayText(Date date, Date now)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date)).toLocalTime().date();
    const QDate today = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(now)).toLocalTime().date();
    if (day == today)
        return u"Today"_s;
    if (day == today.addDays(-1))
        return u"Yesterday"_s;
    return QLocale().toString(day, u"MMM d, yyyy"_s);
}

// An absent duration becomes a dash, so the row keeps its tile in place.
QString durationOrDash(const std::optional<double> &seconds)
{
    return seconds ? compactDurationText(*seconds) : QString(emDash);
}

} // namespace

PreviousSmokeRowsModel::PreviousSmokeRowsModel(QObject *parent)
    : QObject(parent)
{
}

PreviousSmokeRowsModel::~PreviousSmokeRowsModel() = default;

void PreviousSmokeRowsModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        // The store tells of every cook that changes; those outside the list would rebuild the
        // rows for nothing.
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (std::any_of(m_items.cbegin(), m_items.cend(), [&](const PreviousSmoke &item) { return item.cookID == id; }))
                Q_EMIT changed();
        });
    }
    loadMissingCooks();
    Q_EMIT changed();
}

void PreviousSmokeRowsModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT changed();
}

void PreviousSmokeRowsModel::setItems(QList<PreviousSmoke> items)
{
    m_items = std::move(items);
    loadMissingCooks();
    Q_EMIT changed();
}

// Runs whenever the list or the store changes, and replaces the walk under way.
void PreviousSmokeRowsModel::loadMissingCooks()
{
    // The old walk carries the IDs of the former list, so it ends even if nothing is missing now.
    m_cookWalk.cancel();
    QStringList missing;
    for (const PreviousSmoke &item : std::as_const(m_items)) {
        const std::optional<Cook> cook = m_store ? m_store->cook(item.cookID) : std::nullopt;
        // A cook the store knows but has no readings for counts as missing too, as it would give
        // no curve.
        if (!cook || cook->readings.empty())
            missing.append(item.cookID);
    }
    if (!missing.isEmpty() && m_store && m_store->service().liveService())
        m_cookWalk = platform::launch(this, loadCooks(missing));
}

// Takes the IDs by value, since the coroutine outlives the call that started it and m_items may
// change while it waits.
platform::Task<void> PreviousSmokeRowsModel::loadCooks(QStringList cookIDs)
{
    for (const QString &cookID : cookIDs) {
        // Looked up again on each turn: the store may be gone or replaced after the previous wait.
        LiveService *live = m_store ? m_store->service().liveService() : nullptr;
        if (!live)
            co_return;
        try {
            // Shared with every other load of the same cook.
            platform::Task<void> loading = live->loadCook(cookID);
            co_await std::move(loading);
        } catch (const platform::CancellationError &) {
            // Cancellation must end the whole walk. Swallowed like other errors, it would let the
            // loop go on to the next cook.
            throw;
        } catch (const std::exception &) {
            // That strip stays empty; the others still load.
        }
    }
}

double PreviousSmokeRowsModel::scaleHours() const
{
    return previousSmokesChartHours(m_items);
}

QString PreviousSmokeRowsModel::scaleText() const
{
    return u"On one scale, 0 to %1 h"_s.arg(qint64(scaleHours()));
}

QVariantList PreviousSmokeRowsModel::rows() const
{
    // Any text other than "C" means Fahrenheit.
    const TemperatureUnit unit = m_unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    // Without a store the system's date decides what "Today" is.
    const Date now = m_store ? m_store->now() : currentDate();
    QVariantList rows;
    for (const PreviousSmoke &item : m_items) {
        QStringList facts{dayText(item.startedAt, now)};
        if (!item.smokerName.isEmpty())
            facts.append(item.smokerName);
        if (item.weight)
            facts.append(weightText(item.weightUnit, *item.weight));
        const std::optional<Cook> cook = m_store ? m_store->cook(item.cookID) : std::nullopt;
        QVariantList points;
        // Points count their hours from the smoke's own start, not from its first reading, so
        // strips share one origin and a late probe begins further right.
        for (const QPointF &point : sampledProbeCurve(cook ? &*cook : nullptr, 0, item.startedAt, stripSamples))
            points.append(point);
        const QVariantList tiles{
            QVariantMap{{u"label"_s, u"Smoke"_s}, {u"value"_s, compactDurationText(item.duration)}},
            QVariantMap{{u"label"_s, u"To target"_s}, {u"value"_s, durationOrDash(item.timeToTarget)}},
            QVariantMap{{u"label"_s, u"Stall"_s}, {u"value"_s, durationOrDash(item.stall)}},
            QVariantMap{{u"label"_s, u"At wrap"_s}, {u"value"_s, degreesWithUnitText(item.wrapTemperature, unit)}},
            QVariantMap{{u"label"_s, u"Final"_s}, {u"value"_s, degreesWithUnitText(item.finalTemperature, unit)}},
        };
        const QString title = item.title.isEmpty() ? u"Untitled smoke"_s : item.title;
        rows.append(QVariantMap{{u"cookID"_s, item.cookID},
                                {u"smokeID"_s, item.smokeID.value_or(QString())},
                                {u"title"_s, title},
                                {u"facts"_s, facts.join(u" · "_s)},
                                {u"rating"_s, int(item.rating.value_or(0))},
                                {u"tiles"_s, tiles},
                                {u"notes"_s, firstCharacters(item.notesExcerpt, 140)},
                                {u"durationHours"_s, item.duration / 3600.0},
                                {u"points"_s, points}});
    }
    return rows;
}

} // namespace cinderly

#include "moc_PreviousSmokeRowsModel.cpp"
