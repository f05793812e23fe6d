#include "Cinderly/SmokeEditors/FoodListModel.h"

#include "Cinderly/Analysis/WeightText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/ServePlanning/ServePlan.h"

#include "CinderlyModels/Smokes/WeightEntry.h"

#include "Platform/Json/RawValues.h"

#include <algorithm>

namespace cinderly {

QVariantMap foodValue(const FoodItem &food)
{
    return script::toScript(food).toMap();
}

FoodItem foodFrom(const QVariantMap &value)
{
    FoodItem food;
    try {
        script::fromScript(QVariant(value), food, QStringLiteral("food"));
    } catch (const script::InputError &) {
        // What a view hands back is what it was given; a food it cannot read stays as new.
    }
    return food;
}

FoodListModel::FoodListModel(QObject *parent) : QObject(parent) {}

void FoodListModel::setFoods(QList<FoodItem> foods)
{
    if (foods == m_foods)
        return;
    m_foods = std::move(foods);
    Q_EMIT changed();
}

void FoodListModel::setHistory(FleetStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &FleetStore::smokesChanged, this, &FoodListModel::changed);
    Q_EMIT changed();
}

QString FoodListModel::addTitle() const
{
    return m_foods.isEmpty() ? QStringLiteral("Add Food") : QStringLiteral("Add Another Food");
}

int FoodListModel::earlierCount(const QString &foodType) const
{
    if (!m_store)
        return 0;
    const QList<Smoke> past = m_store->pastSmokes();
    return int(std::count_if(past.begin(), past.end(), [&](const Smoke &smoke) { return smoke.foodTypes.contains(foodType); }));
}

QVariantList FoodListModel::rows() const
{
    QVariantList rows;
    for (const FoodItem &food : m_foods) {
        const QString unit = platform::json::rawValue(food.weightUnit);
        const QString weight = food.weight ? cinderly::weightText(unit, *food.weight) : QStringLiteral("—");
        const int count = earlierCount(food.foodType);
        rows.append(QVariantMap{
            {QStringLiteral("id"), food.id},
            {QStringLiteral("title"), food.label.isEmpty() ? food.typeName() : food.label},
            {QStringLiteral("subtitle"), food.label.isEmpty() ? QString() : food.typeName()},
            {QStringLiteral("history"), count > 0 ? QStringLiteral("%1 before").arg(count) : QString()},
            {QStringLiteral("weight"), weight},
            {QStringLiteral("weightLabel"), QStringLiteral("Weight, ") + (food.weight ? weight : QStringLiteral("not set"))},
            {QStringLiteral("canStepDown"), steppedDown(food).has_value()},
        });
    }
    return rows;
}

QVariantMap FoodListModel::newFood() const
{
    FoodItem food;
    food.id = newFoodID();
    food.foodType = QStringLiteral("brisket");
    food.weightUnit = m_celsius ? WeightUnit::kg : WeightUnit::lb;
    return foodValue(food);
}

QVariantMap FoodListModel::food(int index) const
{
    return index >= 0 && index < m_foods.size() ? foodValue(m_foods[index]) : QVariantMap();
}

std::optional<double> FoodListModel::steppedDown(const FoodItem &food)
{
    const double by = step(food.weightUnit);
    const double weight = food.weight.value_or(0);
    if (by >= weight)
        return std::nullopt;
    return weight - by >= by ? weight - by : by;
}

double FoodListModel::steppedUp(const FoodItem &food)
{
    if (!food.weight)
        return food.weightUnit == WeightUnit::lb ? 4 : 2;
    return std::min(*food.weight + step(food.weightUnit), 200.0);
}

void FoodListModel::stepDown(int index)
{
    if (index < 0 || index >= m_foods.size())
        return;
    if (const std::optional<double> weight = steppedDown(m_foods[index])) {
        m_foods[index].weight = weight;
        Q_EMIT changed();
    }
}

void FoodListModel::stepUp(int index)
{
    if (index < 0 || index >= m_foods.size())
        return;
    m_foods[index].weight = steppedUp(m_foods[index]);
    Q_EMIT changed();
}

void FoodListModel::remove(int index)
{
    if (index < 0 || index >= m_foods.size())
        return;
    m_foods.removeAt(index);
    Q_EMIT changed();
}

void FoodListModel::upsert(const QVariantMap &value)
{
    const FoodItem food = foodFrom(value);
    const auto same = std::find_if(m_foods.begin(), m_foods.end(), [&](const FoodItem &item) { return item.id == food.id; });
    if (same != m_foods.end())
        *same = food;
    else
        m_foods.append(food);
    Q_EMIT changed();
}

void FoodEditorModel::load(const QVariantMap &food)
{
    m_food = foodFrom(food);
    m_weightText = m_food.weight ? cinderly::weightText(QString(), *m_food.weight).trimmed() : QString();
    m_weightProblem.clear();
    Q_EMIT changed();
}

void FoodEditorModel::chooseType(const QString &foodType, const QVariant &customType)
{
    m_food.foodType = foodType;
    m_food.customType = customType.isValid() && !customType.isNull() && foodType == u"custom"
        ? std::optional<QString>(firstCharacters(customType.toString(), 50))
        : std::nullopt;
    Q_EMIT changed();
}

void FoodEditorModel::setLabel(const QString &label)
{
    const QString cut = firstCharacters(label, 100);
    if (cut == m_food.label)
        return;
    m_food.label = cut;
    Q_EMIT changed();
}

void FoodEditorModel::setWeightText(const QString &text)
{
    if (text == m_weightText)
        return;
    m_weightText = text;
    m_weightProblem.clear();
    Q_EMIT changed();
}

QString FoodEditorModel::weightUnit() const
{
    return platform::json::rawValue(m_food.weightUnit);
}

void FoodEditorModel::setWeightUnit(const QString &unit)
{
    const std::optional<WeightUnit> read = platform::json::fromRawValue<WeightUnit>(unit);
    if (!read || *read == m_food.weightUnit)
        return;
    m_food.weightUnit = *read;
    Q_EMIT changed();
}

void FoodEditorModel::setNotes(const QString &notes)
{
    const QString cut = firstCharacters(notes, 2000);
    if (cut == m_food.notes)
        return;
    m_food.notes = cut;
    Q_EMIT changed();
}

bool FoodEditorModel::done()
{
    const models::WeightEntry entry = models::WeightEntry::parse(m_weightText);
    if (const auto *problem = std::get_if<models::WeightEntry::Problem>(&entry.entry)) {
        m_weightProblem = problem->message;
        Q_EMIT changed();
        return false;
    }
    if (const auto *value = std::get_if<models::WeightEntry::Value>(&entry.entry))
        m_food.weight = value->value;
    else
        m_food.weight.reset();
    return true;
}

} // namespace cinderly

#include "moc_FoodListModel.cpp"
