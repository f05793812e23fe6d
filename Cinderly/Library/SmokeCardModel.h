#pragma once

#include "Cinderly/Charts/ChartValues.h"
#include "Cinderly/Fleet/SmokeValues.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qpoint.h>

#include "TesselUI/Following.h"

namespace cinderly {

class FleetStore;

// What one smoke's card shows, as of the store's time: `SmokeCardModel { store: AppModel.store;
// smoke: card.smoke; unit: AppModel.settings.unit }`. A planned smoke tells when its first phase
// starts, with its plan as a lane; one in progress its alarm, its lead probe or the time left in the
// phase, with a small curve or lane; a finished one its date, rating and a faint curve or its counts.
// It follows the store's cooks of the smoke, its alerts and its clock.
class SmokeCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(cinderly::SmokeValue smoke READ smoke WRITE setSmoke NOTIFY smokeChanged)
    // "F" or "C".
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)

    // "planned", "active" or "done".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString statusLabel READ statusLabel NOTIFY changed)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY changed)
    Q_PROPERTY(QString foodSymbol READ foodSymbol NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)

    // A planned smoke: "first phase" (its start line, time and day, then the lane), "hint" (add
    // phases) or "summary" ("Start" and the listed start).
    Q_PROPERTY(QString planKind READ planKind NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString startTime READ startTime NOTIFY changed)
    Q_PROPERTY(QString startDay READ startDay NOTIFY changed)
    Q_PROPERTY(cinderly::ChartLane planLane READ planLane NOTIFY changed)
    Q_PROPERTY(QDateTime planStart READ planStart NOTIFY changed)
    Q_PROPERTY(QDateTime planEnd READ planEnd NOTIFY changed)

    // A smoke in progress.
    Q_PROPERTY(bool hasAlarm READ hasAlarm NOTIFY changed)
    Q_PROPERTY(QString alarmLabel READ alarmLabel NOTIFY changed)
    Q_PROPERTY(QString alarmSymbol READ alarmSymbol NOTIFY changed)
    // "reading", "remaining" or "plain".
    Q_PROPERTY(QString readoutKind READ readoutKind NOTIFY changed)
    Q_PROPERTY(QString probeName READ probeName NOTIFY changed)
    Q_PROPERTY(QString readingText READ readingText NOTIFY changed)
    Q_PROPERTY(bool lostContact READ lostContact NOTIFY changed)
    Q_PROPERTY(QString remainingLabel READ remainingLabel NOTIFY changed)
    Q_PROPERTY(double remainingSeconds READ remainingSeconds NOTIFY changed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    // "curve", "lanes" or "symbol".
    Q_PROPERTY(QString thumbKind READ thumbKind NOTIFY changed)
    Q_PROPERTY(QList<QPointF> thumbPoints READ thumbPoints NOTIFY changed)
    Q_PROPERTY(QDateTime thumbStart READ thumbStart NOTIFY changed)
    Q_PROPERTY(QDateTime thumbEnd READ thumbEnd NOTIFY changed)
    Q_PROPERTY(QDateTime thumbNow READ thumbNow NOTIFY changed)
    Q_PROPERTY(bool thumbDimmed READ lostContact NOTIFY changed)
    Q_PROPERTY(cinderly::ChartLane thumbLane READ thumbLane NOTIFY changed)

    // A finished smoke.
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(int rating READ rating NOTIFY changed)
    Q_PROPERTY(QList<QPointF> ghostPoints READ ghostPoints NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)

public:
    explicit SmokeCardModel(QObject *parent = nullptr);
    ~SmokeCardModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const SmokeValue &smoke() const { return m_smoke; }
    void setSmoke(const SmokeValue &smoke);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);

    const QString &status() const { return m_status; }
    QString statusLabel() const;
    QString statusSymbol() const;
    const QString &foodSymbol() const { return m_foodSymbol; }
    const QString &subtitle() const { return m_subtitle; }
    const QString &planKind() const { return m_planKind; }
    const QString &startLabel() const { return m_startLabel; }
    const QString &startTime() const { return m_startTime; }
    const QString &startDay() const { return m_startDay; }
    const ChartLane &planLane() const { return m_planLane; }
    const QDateTime &planStart() const { return m_planStart; }
    const QDateTime &planEnd() const { return m_planEnd; }
    bool hasAlarm() const { return !m_alarmLabel.isEmpty(); }
    const QString &alarmLabel() const { return m_alarmLabel; }
    const QString &alarmSymbol() const { return m_alarmSymbol; }
    const QString &readoutKind() const { return m_readoutKind; }
    const QString &probeName() const { return m_probeName; }
    const QString &readingText() const { return m_readingText; }
    bool lostContact() const { return m_lostContact; }
    const QString &remainingLabel() const { return m_remainingLabel; }
    double remainingSeconds() const { return m_remainingSeconds; }
    const QString &headline() const { return m_headline; }
    const QString &thumbKind() const { return m_thumbKind; }
    const QList<QPointF> &thumbPoints() const { return m_thumbPoints; }
    const QDateTime &thumbStart() const { return m_thumbStart; }
    const QDateTime &thumbEnd() const { return m_thumbEnd; }
    const QDateTime &thumbNow() const { return m_thumbNow; }
    const ChartLane &thumbLane() const { return m_thumbLane; }
    const QString &dateText() const { return m_dateText; }
    int rating() const { return m_rating; }
    const QList<QPointF> &ghostPoints() const { return m_ghostPoints; }
    const QString &durationText() const { return m_durationText; }

Q_SIGNALS:
    void storeChanged();
    void smokeChanged();
    void unitChanged();
    void changed();

private:
    void update();
    void clear();
    void updatePlanned(const FleetStore &store);
    void updateActive(const FleetStore &store);
    void updateDone(const FleetStore &store);
    bool recordsCook(const QString &cookID) const;

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    SmokeValue m_smoke;
    QString m_unit = QStringLiteral("F");

    QString m_status;
    QString m_foodSymbol;
    QString m_subtitle;
    QString m_planKind;
    QString m_startLabel;
    QString m_startTime;
    QString m_startDay;
    ChartLane m_planLane;
    QDateTime m_planStart;
    QDateTime m_planEnd;
    QString m_alarmLabel;
    QString m_alarmSymbol;
    QString m_readoutKind;
    QString m_probeName;
    QString m_readingText;
    bool m_lostContact = false;
    QString m_remainingLabel;
    double m_remainingSeconds = 0;
    QString m_headline;
    QString m_thumbKind;
    QList<QPointF> m_thumbPoints;
    QDateTime m_thumbStart;
    QDateTime m_thumbEnd;
    QDateTime m_thumbNow;
    ChartLane m_thumbLane;
    QString m_dateText;
    int m_rating = 0;
    QList<QPointF> m_ghostPoints;
    QString m_durationText;
};

} // namespace cinderly
