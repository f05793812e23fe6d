#pragma once

// The food section of the editors and the editor of one food: the rows with their quick weight
// steps, how many earlier smokes had each food's type, adding (up to ten), removing, and the
// typed weight checked on Done.

#include "Cinderly/Domain/FoodItem.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class FleetStore;

class FoodListModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An editor makes its food list.")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY changed)

public:
    static constexpr int maximumFoods = 10;

    explicit FoodListModel(QObject *parent = nullptr);

    const QList<FoodItem> &foods() const { return m_foods; }
    void setFoods(QList<FoodItem> foods);
    // The store whose finished smokes are counted; none shows no counts.
    void setHistory(FleetStore *store);
    void setCelsius(bool celsius) { m_celsius = celsius; }

    QVariantList rows() const;
    bool canAdd() const { return m_foods.size() < maximumFoods; }
    QString addTitle() const;

    // A new brisket for the editor; it joins the list only when the editor is done.
    Q_INVOKABLE QVariantMap newFood() const;
    Q_INVOKABLE QVariantMap food(int index) const;
    Q_INVOKABLE void stepDown(int index);
    Q_INVOKABLE void stepUp(int index);
    Q_INVOKABLE void remove(int index);
    // Replaces the food with the same id in place, else appends it.
    Q_INVOKABLE void upsert(const QVariantMap &food);

    static double step(WeightUnit unit) { return unit == WeightUnit::lb ? 0.5 : 0.25; }
    static std::optional<double> steppedDown(const FoodItem &food);
    static double steppedUp(const FoodItem &food);
    int earlierCount(const QString &foodType) const;

Q_SIGNALS:
    void changed();

private:
    QList<FoodItem> m_foods;
    QPointer<FleetStore> m_store;
    bool m_celsius = false;
};

QVariantMap foodValue(const FoodItem &food);
FoodItem foodFrom(const QVariantMap &value);

// One food being edited: its type, label, typed weight with unit and notes.
class FoodEditorModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString typeName READ typeName NOTIFY changed)
    Q_PROPERTY(QString foodType READ foodType NOTIFY changed)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    Q_PROPERTY(QString weightText READ weightText WRITE setWeightText NOTIFY changed)
    Q_PROPERTY(QString weightUnit READ weightUnit WRITE setWeightUnit NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QString weightProblem READ weightProblem NOTIFY changed)

public:
    using QObject::QObject;

    // Takes a copy of the food and fills the weight text from its weight.
    Q_INVOKABLE void load(const QVariantMap &food);
    Q_INVOKABLE void chooseType(const QString &foodType, const QVariant &customType);
    // Takes the typed weight into the food; false, with the problem, when it cannot be used.
    Q_INVOKABLE bool done();
    Q_INVOKABLE QVariantMap food() const { return foodValue(m_food); }

    QString typeName() const { return m_food.typeName(); }
    QString foodType() const { return m_food.foodType; }
    QString label() const { return m_food.label; }
    void setLabel(const QString &label);
    QString weightText() const { return m_weightText; }
    void setWeightText(const QString &text);
    QString weightUnit() const;
    void setWeightUnit(const QString &unit);
    QString notes() const { return m_food.notes; }
    void setNotes(const QString &notes);
    QString weightProblem() const { return m_weightProblem; }

Q_SIGNALS:
    void changed();

private:
    FoodItem m_food;
    QString m_weightText;
    QString m_weightProblem;
};

} // namespace cinderly
