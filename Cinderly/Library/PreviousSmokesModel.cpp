#include "Cinderly/Library/PreviousSmokesModel.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Analysis/WeightText.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/LibraryText.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qvariantmap.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr QChar emDash = u'\u2014';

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

QString durationOrDash(const std::optional<double> &seconds)
{
    return seconds ? compactDurationText(*seconds) : QString(emDash);
}

} // namespace

PreviousSmokesModel::PreviousSmokesModel(QObject *parent)
    : QObject(parent)
{
}

PreviousSmokesModel::~PreviousSmokesModel() = default;

void PreviousSmokesModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    m_key.clear();
    reload();
    Q_EMIT inputsChanged();
}

void PreviousSmokesModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        connect(store, &FleetStore::smokeChanged, context, [this](const QString &id) {
            if (id == m_smokeID)
                reload();
        });
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (m_items && std::any_of(m_items->begin(), m_items->end(), [&](const PreviousSmoke &item) { return item.cookID == id; }))
                Q_EMIT changed();
        });
    }
    reload();
    Q_EMIT inputsChanged();
}

void PreviousSmokesModel::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    reload();
    Q_EMIT inputsChanged();
}

void PreviousSmokesModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT inputsChanged();
    Q_EMIT changed();
}

QString PreviousSmokesModel::foodType() const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    return smoke && !smoke->foodTypes.isEmpty() ? smoke->foodTypes.first() : QString();
}

QString PreviousSmokesModel::foodLabel() const
{
    return foodTitle(foodType()).toLower();
}

QString PreviousSmokesModel::currentCookID() const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    if (!smoke)
        return {};
    const QList<SmokeDevice> devices = smoke->devicesWithCooks();
    return devices.isEmpty() ? QString() : devices.first().cookID.value_or(QString());
}

void PreviousSmokesModel::reload()
{
    const QString food = foodType();
    const QString excluding = currentCookID();
    // Only another food or another recording to leave out asks again.
    const QString key = food + u"|"_s + excluding;
    if (key == m_key)
        return;
    m_key = key;
    m_loading.cancel();
    m_cookWalk.cancel();
    if (food.isEmpty() || !m_app) {
        setItems(std::nullopt);
        return;
    }
    m_loading = platform::launch(this, load(food, excluding.isEmpty() ? std::nullopt : std::optional(excluding)));
}

platform::Task<void> PreviousSmokesModel::load(QString foodType, std::optional<QString> excluding)
{
    SmokeService *smokes = m_app ? m_app->smokeService() : nullptr;
    std::optional<QList<PreviousSmoke>> items;
    if (smokes) {
        try {
            platform::Task<QList<PreviousSmoke>> loading = smokes->previousSmokes(foodType, excluding);
            items = co_await std::move(loading);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (const std::exception &) {
            // The card stays hidden.
        }
    }
    setItems(items);
}

void PreviousSmokesModel::setItems(std::optional<QList<PreviousSmoke>> items)
{
    m_items = std::move(items);
    m_cookWalk.cancel();
    QStringList missing;
    for (const PreviousSmoke &item : m_items.value_or(QList<PreviousSmoke>())) {
        const std::optional<Cook> cook = m_store ? m_store->cook(item.cookID) : std::nullopt;
        if (!cook || cook->readings.empty())
            missing.append(item.cookID);
    }
    if (!missing.isEmpty())
        m_cookWalk = platform::launch(this, loadCooks(missing));
    Q_EMIT changed();
}

platform::Task<void> PreviousSmokesModel::loadCooks(QStringList cookIDs)
{
    for (const QString &cookID : cookIDs) {
        LiveService *live = m_app ? m_app->liveService() : nullptr;
        if (!live)
            co_return;
        try {
            // Shared with every other load of the same cook.
            platform::Task<void> loading = live->loadCook(cookID);
            co_await std::move(loading);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (const std::exception &) {
            // That strip stays empty; the others still load.
        }
    }
}

QString PreviousSmokesModel::heading() const
{
    return u"Your last "_s + foodLabel() + u" smokes"_s;
}

QString PreviousSmokesModel::countText() const
{
    const qsizetype count = m_items ? m_items->size() : 0;
    if (count == 0)
        return u"None yet"_s;
    return count == 1 ? u"1 smoke"_s : u"%1 smokes"_s.arg(count);
}

QString PreviousSmokesModel::emptyText() const
{
    return u"No earlier "_s + foodLabel() + u" smokes. Next time, this one will be here."_s;
}

double PreviousSmokesModel::scaleHours() const
{
    return previousSmokesChartHours(m_items.value_or(QList<PreviousSmoke>()));
}

QString PreviousSmokesModel::scaleText() const
{
    return u"On one scale, 0 to %1 h"_s.arg(qint64(scaleHours()));
}

QVariantList PreviousSmokesModel::rows() const
{
    QVariantList rows;
    if (!m_items)
        return rows;
    const TemperatureUnit unit = m_unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    const Date now = m_store ? m_store->now() : currentDate();
    for (const PreviousSmoke &item : *m_items) {
        QStringList facts{dayText(item.startedAt, now)};
        if (!item.smokerName.isEmpty())
            facts.append(item.smokerName);
        if (item.weight)
            facts.append(weightText(item.weightUnit, *item.weight));
        const std::optional<Cook> cook = m_store ? m_store->cook(item.cookID) : std::nullopt;
        QVariantList points;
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

QStringList PreviousSmokesModel::comparison(const QString &cookID) const
{
    const QString current = currentCookID();
    return current.isEmpty() ? QStringList{cookID} : QStringList{current, cookID};
}

} // namespace cinderly

#include "moc_PreviousSmokesModel.cpp"
