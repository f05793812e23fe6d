#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

#include "Cinderly/Domain/Smoker.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

namespace cinderly {

// The user's smokers in the store's order, each with its recording (the dashboard's "Your
// smokers"): `SmokerListModel { store: AppModel.store; unit: AppModel.settings.unit }`.
// A live reading changes the roles of its smoker's row that it touches and nothing else.
//
// Roles:
//   smokerID, name, modelName, isOwner       the smoker
//   summaryLine                               "Pit Boss PB1150 · 1 food probe · 180–500°F · Light", in `unit`
//   grillPassword                             "saved", "notSet", "notAccepted" or "unknown"
//   lastCookTitle, lastCookDate               as the service last named them, or undefined
//   smoker                                    the whole `smoker` value
//   cookID                                    the smoker's recording (waiting, live, stale or offline), or undefined
//   isRecording                               whether it has one
//   cookTitle, cookState, badge               its title, state ("live") and status badge look, or undefined
//   grill, setpoint                           °F of its latest reading, or undefined
//   grillText                                 "225°" in `unit`, "—" without a grill value; undefined before a reading
//   lastReadingAt                             milliseconds since 1970, or undefined
//   hasTimeSensitiveAlert                     an alert of the smoker is time-sensitive
class SmokerListModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "F" or "C": the unit of the texts.
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)

public:
    explicit SmokerListModel(QObject *parent = nullptr);

    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);

Q_SIGNALS:
    void unitChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    void forget() override;
    QVariantList rowValues(const QString &key) const override;

private:
    void smokersChanged();
    void cooksChanged();
    // The recording shown for the smoker, found again among all cooks.
    void findRecording(const QString &smokerID);
    const Smoker *smoker(const QString &id) const;

    QString m_unit = QStringLiteral("F");
    // The recording each smoker shows, by smoker id, and the other way round.
    QHash<QString, QString> m_recording;
    QHash<QString, QString> m_smokerOfRecording;
    QSet<QString> m_changedCooks;
    // The store's smokers as last announced (a copy that shares the store's list), with each one's place.
    QList<Smoker> m_smokers;
    QHash<QString, qsizetype> m_smokerIndex;
    // The smoker's own roles of each row, which a reading never changes, made once per change of
    // the smokers or the unit.
    mutable QHash<QString, QVariantList> m_smokerRoles;
};

} // namespace cinderly
