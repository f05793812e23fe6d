#pragma once

// The phases section of the editors: the rows it shows and the edits it offers (kind, name,
// duration in hours and minutes, taking place and start, order, removal, up to twelve phases).
// Every edit hands the whole new list to the owner, who decides what it means: the new-smoke sheet
// re-times a smoke that already happened.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qtimezone.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace cinderly {

class PhaseListEditing : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An editor makes its phase list.")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool showsActualTimes READ showsActualTimes NOTIFY changed)
    Q_PROPERTY(QString footer READ footer NOTIFY changed)
    Q_PROPERTY(QString timingProblem READ timingProblem NOTIFY changed)
    Q_PROPERTY(QString zoneID READ zoneID NOTIFY changed)
    Q_PROPERTY(QVariantList kinds READ kinds CONSTANT)

public:
    static constexpr int maximumPhases = 12;
    static constexpr qsizetype nameLimit = 40;

    explicit PhaseListEditing(QObject *parent = nullptr);

    const QList<SmokePhase> &phases() const { return m_phases; }
    void setPhases(QList<SmokePhase> phases);
    // What the rows show beside the phases: recorded times or planned ones, in which zone.
    void setDisplay(bool showsActualTimes, const QString &zoneID, std::optional<Date> finishedAt,
                    std::optional<QString> timingProblem, QHash<QString, Date> plannedStarts);
    // Receives each edited list; without one the list is stored as edited.
    void setEditHandler(std::function<void(QList<SmokePhase>)> handler) { m_edit = std::move(handler); }
    void setClock(std::function<Date()> now) { m_now = std::move(now); }

    QVariantList rows() const;
    bool canAdd() const { return m_phases.size() < maximumPhases; }
    bool showsActualTimes() const { return m_showsActualTimes; }
    QString footer() const;
    QString timingProblem() const { return m_timingProblem.value_or(QString()); }
    QString zoneID() const { return m_zoneID; }
    // Each kind's raw name, title and symbol, in menu order.
    QVariantList kinds() const;

    Q_INVOKABLE void setKind(int index, const QString &kind);
    Q_INVOKABLE void setName(int index, const QString &name);
    Q_INVOKABLE void setHours(int index, int hours);
    Q_INVOKABLE void setMinutes(int index, int totalMinutes);
    Q_INVOKABLE void setStarted(int index, bool started);
    Q_INVOKABLE void setStart(int index, double millisecondsSince1970);
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE void add(const QString &kind);
    // Where the phase's start may be picked: {from, to} in milliseconds since 1970.
    Q_INVOKABLE QVariantMap startRange(int index) const;

    // The duration control's steps, clamped to a minute and 72 hours: setting the hours keeps the
    // minutes; setting the minutes counts all of them.
    static double withHours(double seconds, int hours);
    static double withMinutes(int totalMinutes);
    // A kind's title replaces a name that is empty or the old kind's title.
    static SmokePhase applyingKind(SmokePhase phase, PhaseKind kind);
    // "flame", "smoke", "shippingbox", "bed.double", "circle.dotted".
    static QString kindSymbol(PhaseKind kind);

Q_SIGNALS:
    void changed();

private:
    void edit(const std::function<void(QList<SmokePhase> &)> &change);

    QList<SmokePhase> m_phases;
    bool m_showsActualTimes = false;
    QString m_zoneID;
    std::optional<Date> m_finishedAt;
    std::optional<QString> m_timingProblem;
    QHash<QString, Date> m_plannedStarts;
    std::function<void(QList<SmokePhase>)> m_edit;
    std::function<Date()> m_now;
};

} // namespace cinderly
