#pragma once

// What the tray's popup shows, computed from the fleet store each time it changes: the smoke card
// (its texts, the lead temperature with its arrival, the side temperatures, the setpoint row, the
// quick marks and the store's message), the other smokes in progress, the next planned smoke, and
// what a click on a row does. The popup's QML only shows these.
//
//     MenuBarPanelModel { store: AppModel.store; unit: AppModel.settings.unit
//                         menuBarSmokerID: AppModel.settings.menuBarSmokerID }

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>
#include <QtGui/qcolor.h>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

namespace cinderly {

class FleetStore;
struct MenuBarPanelContent;

class MenuBarPanelModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unitText WRITE setUnitText NOTIFY unitChanged)
    Q_PROPERTY(QString menuBarSmokerID READ menuBarSmokerID WRITE setMenuBarSmokerID NOTIFY menuBarSmokerIDChanged)
    // The smoker picked in the popup; empty until a row picks one. It lives as long as the popup.
    Q_PROPERTY(QString chosenID READ chosenID WRITE setChosenID NOTIFY chosenIDChanged)
    // Empty without a smoke in progress: the popup shows its empty state.
    Q_PROPERTY(QVariant card READ cardValue NOTIFY contentChanged)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY contentChanged)
    Q_PROPERTY(QVariant otherRows READ otherRowsValue NOTIFY contentChanged)
    // Empty without a planned smoke.
    Q_PROPERTY(QVariant nextRow READ nextRowValue NOTIFY contentChanged)
    Q_PROPERTY(bool hasNext READ hasNext NOTIFY contentChanged)
    // The popup's width.
    Q_PROPERTY(qreal panelWidth READ panelWidth CONSTANT)

public:
    explicit MenuBarPanelModel(QObject *parent = nullptr);

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    QString unitText() const;
    void setUnitText(const QString &unit);
    QString menuBarSmokerID() const { return m_menuBarSmokerID; }
    void setMenuBarSmokerID(const QString &id);
    QString chosenID() const { return m_chosenID; }
    void setChosenID(const QString &id);

    QVariantMap card() const { return m_card; }
    QVariantList otherRows() const { return m_otherRows; }
    QVariantMap nextRow() const { return m_nextRow; }
    QVariant cardValue() const { return m_card; }
    QVariant otherRowsValue() const { return m_otherRows; }
    QVariant nextRowValue() const { return m_nextRow; }
    bool hasCard() const { return !m_card.value(QStringLiteral("smokeID")).toString().isEmpty(); }
    bool hasNext() const { return !m_nextRow.value(QStringLiteral("smokeID")).toString().isEmpty(); }
    static qreal panelWidth() { return 360; }
    // The popup's own background, a little translucent.
    Q_INVOKABLE static QColor background(bool dark);

    // A click on an "Also in progress" row: a row whose lead cook is recording becomes the card
    // (its smoker is picked, answering "choose"); any other row asks to open its smoke ("open").
    Q_INVOKABLE QString activateRow(const QString &smokeID);
    // One step of the card grill's allowed setpoints up (+1) or down (-1), gathered by the store.
    Q_INVOKABLE void stepSetpoint(int steps);
    // A quick note of the preset ("spritzed", "wrapped", "pulled") on the card's smoke.
    Q_INVOKABLE void addMark(const QString &preset);

    // The seconds after the last reading at which the food is told to arrive: 5 minutes under 10,
    // then to 5 minutes under an hour and to 10 minutes from an hour on.
    static double arrivalInterval(double secondsToTarget);

    void recompute();

Q_SIGNALS:
    void storeChanged();
    void unitChanged();
    void menuBarSmokerIDChanged();
    void chosenIDChanged();
    void contentChanged();

private:
    QVariantMap cardOf(const MenuBarPanelContent &content) const;

    QPointer<FleetStore> m_store;
    QList<QMetaObject::Connection> m_storeConnections;
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    QString m_menuBarSmokerID;
    QString m_chosenID;
    QVariantMap m_card;
    QVariantList m_otherRows;
    QVariantMap m_nextRow;
    // The card's smoke and grill, for its actions.
    QString m_cardSmokeID;
    QString m_cardSmokerID;
};

} // namespace cinderly
