#include "Cinderly/SmokeEditors/FoodLogbookModel.h"

#include "Cinderly/Domain/FoodType.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "Platform/Tasks/TaskErrors.h"

namespace cinderly {

FoodLogbookModel::FoodLogbookModel(QObject *parent) : QObject(parent), m_rows(new PreviousSmokeRowsModel(this)) {}

FoodLogbookModel::~FoodLogbookModel() = default;

void FoodLogbookModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    m_rows->setStore(store);
    reload();
}

void FoodLogbookModel::setFoodType(const QString &foodType)
{
    if (m_foodType == foodType)
        return;
    m_foodType = foodType;
    reload();
}

void FoodLogbookModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    m_rows->setUnit(unit);
    Q_EMIT changed();
}

QString FoodLogbookModel::typeName(const QString &foodType)
{
    const FoodType *known = FoodType::find(foodType);
    return (known ? known->label : foodType).toLower();
}

QString FoodLogbookModel::title() const
{
    return QStringLiteral("Your last ") + typeName(m_foodType) + QStringLiteral(" smokes");
}

QString FoodLogbookModel::message() const
{
    if (m_failed)
        return QStringLiteral("Your earlier ") + typeName(m_foodType) + QStringLiteral(" smokes couldn't load. Check your connection.");
    if (m_items && m_items->isEmpty())
        return QStringLiteral("No earlier ") + typeName(m_foodType) + QStringLiteral(" smokes. Next time, this one will be here.");
    return {};
}

void FoodLogbookModel::reload()
{
    m_load.cancel();
    m_items.reset();
    m_failed = false;
    m_rows->setItems({});
    Q_EMIT changed();
    if (m_store && !m_foodType.isEmpty())
        m_load = platform::launch(this, load(m_foodType));
}

platform::Task<void> FoodLogbookModel::load(QString foodType)
{
    try {
        QList<PreviousSmoke> found = co_await m_store->service().previousSmokes(foodType, std::nullopt);
        m_items = std::move(found);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const std::exception &) {
        m_items.reset();
    }
    m_failed = !m_items.has_value();
    m_rows->setItems(m_items.value_or(QList<PreviousSmoke>()));
    Q_EMIT changed();
}

} // namespace cinderly

#include "moc_FoodLogbookModel.cpp"
