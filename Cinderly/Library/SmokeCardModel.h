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

    // A smoke in progress. The readout's value and the thumbnail move at each tick and reading, and
    // tell of it through progressed(); the rest through changed().
    Q_PROPERTY(bool hasAlarm READ hasAlarm NOTIFY changed)
    Q_PROPERTY(QString alarmLabel READ alarmLabel NOTIFY changed)
    Q_PROPERTY(QString alarmSymbol READ alarmSymbol NOTIFY changed)
    // "reading", "remaining" or "plain".
    Q_PROPERTY(QString readoutKind READ readoutKind NOTIFY changed)
    Q_PROPERTY(QString probeName READ probeName NOTIFY changed)
    Q_PROPERTY(QString readingText READ readingText NOTIFY progressed)
    Q_PROPERTY(bool lostContact READ lostContact NOTIFY changed)
    Q_PROPERTY(QString remainingLabel READ remainingLabel NOTIFY changed)
    // In whole minutes, all the card shows of it.
    Q_PROPERTY(double remainingSeconds READ remainingSeconds NOTIFY progressed)
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    // "curve", "lanes" or "symbol".
    Q_PROPERTY(QString thumbKind READ thumbKind NOTIFY changed)
    Q_PROPERTY(QList<QPointF> thumbPoints READ thumbPoints NOTIFY progressed)
    Q_PROPERTY(QDateTime thumbStart READ thumbStart NOTIFY progressed)
    Q_PROPERTY(QDateTime thumbEnd READ thumbEnd NOTIFY progressed)
    Q_PROPERTY(QDateTime thumbNow READ thumbNow NOTIFY progressed)
    Q_PROPERTY(bool thumbDimmed READ lostContact NOTIFY changed)
    Q_PROPERTY(cinderly::ChartLane thumbLane READ thumbLane NOTIFY progressed)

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

    const QString &status() const { return m_shown.status; }
    QString statusLabel() const;
    QString statusSymbol() const;
    const QString &foodSymbol() const { return m_shown.foodSymbol; }
    const QString &subtitle() const { return m_shown.subtitle; }
    const QString &planKind() const { return m_shown.planKind; }
    const QString &startLabel() const { return m_shown.startLabel; }
    const QString &startTime() const { return m_shown.startTime; }
    const QString &startDay() const { return m_shown.startDay; }
    const ChartLane &planLane() const { return m_shown.planLane; }
    const QDateTime &planStart() const { return m_shown.planStart; }
    const QDateTime &planEnd() const { return m_shown.planEnd; }
    bool hasAlarm() const { return !m_shown.alarmLabel.isEmpty(); }
    const QString &alarmLabel() const { return m_shown.alarmLabel; }
    const QString &alarmSymbol() const { return m_shown.alarmSymbol; }
    const QString &readoutKind() const { return m_shown.readoutKind; }
    const QString &probeName() const { return m_shown.probeName; }
    const QString &readingText() const { return m_progress.readingText; }
    bool lostContact() const { return m_shown.lostContact; }
    const QString &remainingLabel() const { return m_shown.remainingLabel; }
    double remainingSeconds() const { return m_progress.remainingSeconds; }
    const QString &headline() const { return m_shown.headline; }
    const QString &thumbKind() const { return m_shown.thumbKind; }
    const QList<QPointF> &thumbPoints() const { return m_progress.thumbPoints; }
    const QDateTime &thumbStart() const { return m_progress.thumbStart; }
    const QDateTime &thumbEnd() const { return m_progress.thumbEnd; }
    const QDateTime &thumbNow() const { return m_progress.thumbNow; }
    const ChartLane &thumbLane() const { return m_progress.thumbLane; }
    const QString &dateText() const { return m_shown.dateText; }
    int rating() const { return m_shown.rating; }
    const QList<QPointF> &ghostPoints() const { return m_shown.ghostPoints; }
    const QString &durationText() const { return m_shown.durationText; }

Q_SIGNALS:
    void storeChanged();
    void smokeChanged();
    void unitChanged();
    void changed();
    // The readout and the thumbnail.
    void progressed();

private:
    // What the card shows. The store announces far more than a card reads (every tick, every
    // reading of the smoke), so the model tells its views only when this differs. The readout and
    // the thumbnail move with each tick and reading of a smoke in progress, the rest seldom: they
    // have a signal of their own, so that a tick does not re-evaluate the whole card.
    struct Shown
    {
        QString status;
        QString foodSymbol;
        QString subtitle;
        QString planKind;
        QString startLabel;
        QString startTime;
        QString startDay;
        ChartLane planLane;
        QDateTime planStart;
        QDateTime planEnd;
        QString alarmLabel;
        QString alarmSymbol;
        QString readoutKind;
        QString probeName;
        bool lostContact = false;
        QString remainingLabel;
        QString headline;
        QString thumbKind;
        QString dateText;
        int rating = 0;
        QList<QPointF> ghostPoints;
        QString durationText;

        bool operator==(const Shown &) const = default;
    };
    struct Progress
    {
        QString readingText;
        double remainingSeconds = 0;
        QList<QPointF> thumbPoints;
        QDateTime thumbStart;
        QDateTime thumbEnd;
        QDateTime thumbNow;
        ChartLane thumbLane;

        bool operator==(const Progress &) const = default;
    };

    void update();
    void updatePlanned(const FleetStore &store, Shown &shown) const;
    void updateActive(const FleetStore &store, Shown &shown, Progress &progress) const;
    void updateDone(const FleetStore &store, Shown &shown) const;
    bool recordsCook(const QString &cookID) const;

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    SmokeValue m_smoke;
    QString m_unit = QStringLiteral("F");

    Shown m_shown;
    Progress m_progress;
};

} // namespace cinderly
