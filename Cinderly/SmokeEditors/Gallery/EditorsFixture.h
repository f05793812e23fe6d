#pragma once

// A fleet store of fixture records for the editors' gallery page: two smokers, a finished brisket
// smoke, a planned one to edit and a whole hog planned over two days.

#include "Cinderly/FleetStore/IdleFleetFixture.h"

#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class EditorsFixture : public cinderly::IdleFleetFixture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString plannedSmokeID READ plannedSmokeID CONSTANT)
    Q_PROPERTY(QString pastSmokeID READ pastSmokeID CONSTANT)
    // A smoke whose plan is longer than a day: its repeat served tomorrow would have started already.
    Q_PROPERTY(QString longSmokeID READ longSmokeID CONSTANT)
    // A draft with a food, for the new-smoke form.
    Q_PROPERTY(QVariantMap draft READ draft CONSTANT)
    // The plan card of a brisket served tomorrow at 17:00 in New York.
    Q_PROPERTY(QVariantMap planAnswer READ planAnswer CONSTANT)
    // A brisket with a label and a weight, for the food editor.
    Q_PROPERTY(QVariantMap food READ food CONSTANT)
    // The smoker chooser's choices over the fixture's smokers.
    Q_PROPERTY(QVariantList smokerOptions READ smokerOptions CONSTANT)

public:
    explicit EditorsFixture(QObject *parent = nullptr);
    ~EditorsFixture() override;

    static QString plannedSmokeID();
    static QString pastSmokeID();
    static QString longSmokeID();
    QVariantMap draft() const;
    QVariantMap planAnswer() const;
    static QVariantMap food();
    QVariantList smokerOptions() const;

private:
    EditorsFixture(Date now, QObject *parent);
};

} // namespace cinderly
