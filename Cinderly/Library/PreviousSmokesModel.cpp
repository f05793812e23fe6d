/*
 * Finds the food and first recording of the current smoke and asks the service for earlier smokes
 * of that food without that recording. The setters for the app, store and smoke lead to reload(),
 * which compares a key of both inputs and launches load() when it differs. The result passes
 * through setItems(), which keeps it here and hands a copy to the rows model. An unset m_items
 * means not loaded, while an empty list means the user has no such smokes yet.
 */
#include "Cinderly/Library/PreviousSmokesModel.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/LibraryText.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "Platform/Tasks/TaskErrors.h"

using namespace Qt::StringLiterals;

namespace cinderly {

PreviousSmokesModel::PreviousSmokesModel(QObject *parent)
    : QObject(parent)
    , m_rows(new PreviousSmokeRowsModel(this))
{
}

PreviousSmokesModel::~PreviousSmokesModel() = default;

void PreviousSmokesModel::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    // A real key holds at least the "|", so an empty one never matches and the new app's service
    // is asked even for the same food.
    m_key.clear();
    reload();
    Q_EMIT inputsChanged();
}

void PreviousSmokesModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // The rows get the store before reload() can hand them items, as they look up their cooks in
    // it.
    m_rows->setStore(store);
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        // An edit of the current smoke may change its first food or its first recording.
        connect(store, &FleetStore::smokeChanged, context, [this](const QString &id) {
            if (id == m_smokeID)
                reload();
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
    m_rows->setUnit(unit);
    Q_EMIT inputsChanged();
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

// The first device with a cook decides; the result is empty when the smoke is unknown or nothing
// has been recorded.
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
    // Stored before the load ends, so repeated changes of the smoke do not ask again while it
    // runs, nor after it fails.
    m_key = key;
    // Without this, a late answer for the former food could replace the new list.
    m_loading.cancel();
    if (food.isEmpty() || !m_app) {
        setItems(std::nullopt);
        return;
    }
    m_loading = platform::launch(this, load(food, excluding.isEmpty() ? std::nullopt : std::optional(excluding)));
}

platform::Task<void> PreviousSmokesModel::load(QString foodType, std::optional<QString> excluding)
{
    SmokeService *smokes = m_app ? m_app->smokeService() : nullptr;
    // Stays unset if there is no service or the load fails, which makes loaded() false.
    std::optional<QList<PreviousSmoke>> items;
    if (smokes) {
        try {
            platform::Task<QList<PreviousSmoke>> loading = smokes->previousSmokes(foodType, excluding);
            items = co_await std::move(loading);
        } catch (const platform::CancellationError &) {
            // Leaves before setItems(), so a cancelled load does not clear the list of the load
            // that took its place.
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
    m_rows->setItems(m_items.value_or(QList<PreviousSmoke>()));
    Q_EMIT changed();
}

QString PreviousSmokesModel::heading() const
{
    return u"Your last "_s + foodLabel() + u" smokes"_s;
}

QString PreviousSmokesModel::countText() const
{
    // A list that has not arrived counts as zero here; loaded() tells the two apart.
    const qsizetype count = m_items ? m_items->size() : 0;
    if (count == 0)
        return u"None yet"_s;
    return count == 1 ? u"1 smoke"_s : u"%1 smokes"_s.arg(count);
}

QString PreviousSmokesModel::emptyText() const
{
    return u"No earlier "_s + foodLabel() + u" smokes. Next time, this one will be here."_s;
}

// With current cook "a" and row "b" this gives "a", "b"; with no current cook just "b".
QStringList PreviousSmokesModel::comparison(const QString &cookID) const
{
    const QString current = currentCookID();
    return current.isEmpty() ? QStringList{cookID} : QStringList{current, cookID};
}

} // namespace cinderly

#include "moc_PreviousSmokesModel.cpp"
