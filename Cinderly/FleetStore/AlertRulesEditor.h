#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/LiveService/AlertRuleSetting.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace cinderly {

class LiveService;
struct Smoker;

// The alert rules of one smoker as the alert settings pane edits them: every change shows at once
// and is saved in the background; a failed save puts the previous rule back unless the user has
// changed it again. Saves of one kind go out one after another, so the service keeps the last value
// the user picked. Main thread only.
class AlertRulesEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY problemChanged)

public:
    // The two rules that carry a threshold.
    enum class Threshold { nearing, outOfRange };

    friend constexpr auto jsonRawValues(Threshold)
    {
        return platform::json::rawValues<Threshold>({{Threshold::nearing, "nearing"}, {Threshold::outOfRange, "outOfRange"}});
    }

    struct Row
    {
        QString kind;
        QString label;

        bool operator==(const Row &) const = default;
    };

    // The service may go away before the pane does; the editor then fails as without an account.
    AlertRulesEditor(LiveService *service, const Smoker &smoker, QObject *parent = nullptr);
    ~AlertRulesEditor() override;

    const QString &smokerID() const { return m_smokerID; }
    const QString &smokerName() const { return m_smokerName; }
    const QList<AlertRuleSetting> &rules() const { return m_rules; }
    bool loaded() const { return m_loaded; }
    const std::optional<QString> &problem() const { return m_problem; }
    QString problemText() const { return m_problem.value_or(QString()); }

    // Never fails: a failure ends in `problem`, and the rules of the last load stay.
    platform::Task<void> load();
    // The same for the pane, owned by the editor.
    Q_INVOKABLE void startLoad();

    // The known kinds the service lists for this smoker, in the pane's order, with their labels.
    QList<Row> rows() const;
    std::optional<AlertRuleSetting> rule(const QString &kind) const;
    // The kind a threshold edits.
    static QString kind(Threshold threshold);
    // Whole degrees of difference, ascending.
    static QList<std::int64_t> choices(Threshold threshold, TemperatureUnit unit);
    // The rule's threshold in the unit, or the middle choice when the rule has none.
    std::int64_t value(Threshold threshold, TemperatureUnit unit) const;
    // The list with the value added in order when it lacks it.
    static QList<std::int64_t> minuteChoices(std::int64_t including, QList<std::int64_t> choices);

    void setEnabled(bool enabled, const QString &kind);
    void setDegrees(std::int64_t degrees, TemperatureUnit unit, const QString &kind);
    void setDuration(std::int64_t minutes, const QString &kind);

Q_SIGNALS:
    void rulesChanged();
    void loadedChanged();
    void problemChanged();

private:
    struct Save
    {
        AlertRuleSetting sent;
        AlertRuleSetting previous;
    };
    // The saves of one kind not yet answered, the one being sent first.
    using SaveQueue = std::deque<Save>;

    static platform::Task<void> sendSaves(QPointer<AlertRulesEditor> editor, QPointer<LiveService> service,
                                          QString smokerID, std::shared_ptr<SaveQueue> queue);

    void change(const QString &kind, const std::function<void(AlertRuleSetting &)> &edit);
    void saved(const Save &save, const std::optional<AlertRuleSetting> &stored, const QString &failure);
    // Writes the rule of the kind whether or not it differs: observers hear of it either way.
    void replaceInPlace(const QString &kind, const AlertRuleSetting &rule);
    qsizetype indexOf(const QString &kind) const;
    void setRules(QList<AlertRuleSetting> rules);
    void setLoaded(bool loaded);
    void setProblem(std::optional<QString> problem);

    const QString m_smokerID;
    const QString m_smokerName;
    const QPointer<LiveService> m_service;
    QList<AlertRuleSetting> m_rules;
    bool m_loaded = false;
    std::optional<QString> m_problem;
    QHash<QString, std::shared_ptr<SaveQueue>> m_saves;

    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
