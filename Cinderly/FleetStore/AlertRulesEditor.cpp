/*
 * Loads a smoker's alert rules and shows each edit at once, before the service has answered. Edits
 * of one kind go through a queue with a single sender, and saved() then puts the stored rule in
 * place or returns to the previous one, but only while the list still shows what was sent. The
 * sender is a coroutine that takes all it needs as parameters, so it can go on after the editor is
 * gone.
 */
#include "Cinderly/FleetStore/AlertRulesEditor.h"

#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "Platform/Tasks/TaskHandle.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Both views point at string literals, which last as long as the program; rows() copies them into
// strings of its own.
struct AlertKindLabel
{
    QStringView kind;
    QStringView label;
};

// The kinds the pane shows, in its order; a kind the service adds later stays hidden until it has
// a label here.
constexpr std::array<AlertKindLabel, 11> alertKindLabels{{
    {u"probe-target-reached", u"A probe reaches its target"},
    {u"probe-approaching", u"A probe nears its target"},
    {u"grill-out-of-range", u"The grill runs hot or cold"},
    {u"grill-error", u"The grill reports a problem"},
    {u"connection-lost", u"Lost contact"},
    {u"connection-restored", u"Contact restored"},
    {u"stream-taken", u"Another app connects"},
    {u"grill-off", u"The grill turns off"},
    {u"stall-started", u"A probe stalls"},
    {u"auto-stop-soon", u"Recording ends soon"},
    {u"cook-stopped", u"A smoker stops recording"},
}};

// The sentence of a failure as the user reads it.
QString alertRuleFailureText(const std::exception_ptr &error)
{
    // A ServiceError brings its own sentence; anything else is first turned into one by
    // serviceError().
    try {
        std::rethrow_exception(error);
    } catch (const ServiceError &failure) {
        return failure.errorDescription();
    } catch (...) {
        return serviceError(error).errorDescription();
    }
}

} // namespace

AlertRulesEditor::AlertRulesEditor(LiveService *service, const Smoker &smoker, QObject *parent)
    : QObject(parent), m_smokerID(smoker.id), m_smokerName(smoker.name), m_service(service)
{
}

AlertRulesEditor::~AlertRulesEditor() = default;

// A failed load keeps the rules already held and sets a problem. The loaded flag turns true either
// way, so it says that an attempt has ended, not that it worked. A cancelled load is rethrown
// before any of this state changes.
platform::Task<void> AlertRulesEditor::load()
{
    std::optional<QList<AlertRuleSetting>> loadedRules;
    std::exception_ptr failure;
    try {
        if (!m_service)
            throw ServiceError::notConnected();
        loadedRules = co_await m_service->alertRules(m_smokerID);
    } catch (...) {
        failure = std::current_exception();
        if (isCancellation(failure))
            throw;
    }
    if (loadedRules) {
        setRules(std::move(*loadedRules));
        setProblem(std::nullopt);
    } else {
        setProblem(u"Cinderly couldn't load the alerts for "_s + m_smokerName + u". "_s + alertRuleFailureText(failure));
    }
    setLoaded(true);
}

void AlertRulesEditor::startLoad()
{
    platform::launch(this, load());
}

QList<AlertRulesEditor::Row> AlertRulesEditor::rows() const
{
    QList<Row> rows;
    // Walks the label table, not m_rules, which gives the table's order; a kind missing from the
    // loaded rules gets no row.
    for (const AlertKindLabel &entry : alertKindLabels) {
        if (indexOf(entry.kind.toString()) >= 0)
            rows.append(Row{entry.kind.toString(), entry.label.toString()});
    }
    return rows;
}

std::optional<AlertRuleSetting> AlertRulesEditor::rule(const QString &kind) const
{
    const qsizetype index = indexOf(kind);
    if (index < 0)
        return std::nullopt;
    return m_rules.at(index);
}

QString AlertRulesEditor::kind(Threshold threshold)
{
    return threshold == Threshold::nearing ? u"probe-approaching"_s : u"grill-out-of-range"_s;
}

QList<std::int64_t> AlertRulesEditor::choices(Threshold threshold, TemperatureUnit unit)
{
    const bool celsius = unit == TemperatureUnit::celsius;
    // The Celsius lists hold temperature differences, so only the 5/9 factor applies, without the
    // offset of 32: 25°F gives 13.9, rounded to 14, and 50°F gives 27.8, rounded to 28.
    if (threshold == Threshold::outOfRange)
        return celsius ? QList<std::int64_t>{8, 14, 28} : QList<std::int64_t>{15, 25, 50};
    return celsius ? QList<std::int64_t>{3, 6, 8, 11} : QList<std::int64_t>{5, 10, 15, 20};
}

std::int64_t AlertRulesEditor::value(Threshold threshold, TemperatureUnit unit) const
{
    // The rule's own degrees win, even when they are not among the choices. The fallback serves a
    // missing rule or one that gives no degrees for this unit.
    if (const std::optional<AlertRuleSetting> current = rule(kind(threshold))) {
        if (const std::optional<std::int64_t> degrees = current->degreesIn(unit))
            return *degrees;
    }
    const QList<std::int64_t> list = choices(threshold, unit);
    // Picks the middle, or the upper of two middles: {15, 25, 50} gives index 1, so 25, and {5,
    // 10, 15, 20} gives index 2, so 15.
    return list.at(list.size() / 2);
}

QList<std::int64_t> AlertRulesEditor::minuteChoices(std::int64_t including, QList<std::int64_t> choices)
{
    if (choices.contains(including))
        return choices;
    // A value outside the choices is sorted in so that it can be shown as selected: 20 with {5,
    // 15, 30} gives {5, 15, 20, 30}. The list is a parameter by value, so the caller's stays as it
    // was.
    choices.append(including);
    std::sort(choices.begin(), choices.end());
    return choices;
}

void AlertRulesEditor::setEnabled(bool enabled, const QString &kind)
{
    change(kind, [&](AlertRuleSetting &rule) { rule.enabled = enabled; });
}

void AlertRulesEditor::setDegrees(std::int64_t degrees, TemperatureUnit unit, const QString &kind)
{
    change(kind, [&](AlertRuleSetting &rule) {
        // Number and unit change together, since the number only has meaning in the unit it was
        // chosen in.
        rule.degrees = double(degrees);
        rule.unit = unit;
    });
}

void AlertRulesEditor::setDuration(std::int64_t minutes, const QString &kind)
{
    // Minutes to milliseconds: 15 becomes 900,000.
    change(kind, [&](AlertRuleSetting &rule) { rule.durationMs = minutes * 60'000; });
}

// setEnabled, setDegrees and setDuration all end here. The edit works on a copy, which leaves the
// old rule for the comparison and for going back after a failed save. An unknown kind, or an edit
// that alters nothing, sends nothing.
void AlertRulesEditor::change(const QString &kind, const std::function<void(AlertRuleSetting &)> &edit)
{
    const qsizetype index = indexOf(kind);
    if (index < 0)
        return;
    const AlertRuleSetting previous = m_rules.at(index);
    AlertRuleSetting changed = previous;
    edit(changed);
    if (changed.equals(previous))
        return;
    replaceInPlace(kind, changed);
    setProblem(std::nullopt);

    // One sender per kind at a time: a second change waits for the first answer, so the service
    // cannot store an older value after a newer one.
    std::shared_ptr<SaveQueue> &queue = m_saves[kind];
    // A queue with entries means a sender is at work, since an entry stays until its answer is
    // handled. Otherwise a new queue is made, so the clean-up of an earlier sender can only reach
    // its own.
    if (!queue || queue->empty()) {
        queue = std::make_shared<SaveQueue>();
        // Queued before the launch, because the sender ends as soon as it finds the queue empty.
        queue->push_back(Save{changed, previous});
        // Owned by the service when there is one, so a save still reaches it after the pane that
        // made it has closed.
        QObject *owner = m_service ? static_cast<QObject *>(m_service.data()) : this;
        platform::launch(owner, sendSaves(this, m_service, m_smokerID, queue));
    } else {
        // Left to the running sender, whose loop looks at the queue again after each answer.
        queue->push_back(Save{changed, previous});
    }
}

platform::Task<void> AlertRulesEditor::sendSaves(QPointer<AlertRulesEditor> editor, QPointer<LiveService> service,
                                                 QString smokerID, std::shared_ptr<SaveQueue> queue)
{
    // Whatever ends this sender, the next change must be able to start another.
    struct ClearOnExit
    {
        // Without this, a cancelled save would stay at the front, and change() would keep adding
        // to a queue that nobody sends.
        SaveQueue &queue;
        ~ClearOnExit() { queue.clear(); }
    } clearOnExit{*queue};

    while (!queue->empty()) {
        const Save save = queue->front();
        std::optional<AlertRuleSetting> stored;
        QString failure;
        try {
            if (!service)
                throw ServiceError::notConnected();
            stored = co_await service->updateAlertRule(smokerID, save.sent);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            if (isCancellation(error))
                throw;
            failure = alertRuleFailureText(error);
        }
        // The editor can be destroyed during the wait; its pointer is then null, and the remaining
        // saves are still sent.
        if (editor)
            editor->saved(save, stored, failure);
        // Removed only after saved() has run, so a change made from a rulesChanged handler still
        // finds the queue in use and joins it.
        queue->pop_front();
    }
}

void AlertRulesEditor::saved(const Save &save, const std::optional<AlertRuleSetting> &stored, const QString &failure)
{
    // An answer touches the rule only while the screen still shows what was sent: a later change or
    // a load wins over it.
    const std::optional<AlertRuleSetting> shown = rule(save.sent.kind);
    // With 25 sent and 50 chosen since, the answer to 25 finds 50 shown and leaves it alone.
    const bool stillShown = shown && shown->equals(save.sent);
    if (stored) {
        // Shows what the service stored, which may differ from what was sent.
        if (stillShown)
            replaceInPlace(save.sent.kind, *stored);
        return;
    }
    if (stillShown)
        replaceInPlace(save.sent.kind, save.previous);
    // Told even when the rule was not put back, since the save failed all the same.
    setProblem(u"That change wasn't saved. "_s + failure);
}

void AlertRulesEditor::replaceInPlace(const QString &kind, const AlertRuleSetting &rule)
{
    // Looked up anew, because a load may have replaced the list while the save was on its way.
    const qsizetype index = indexOf(kind);
    if (index < 0)
        return;
    m_rules[index] = rule;
    Q_EMIT rulesChanged();
}

qsizetype AlertRulesEditor::indexOf(const QString &kind) const
{
    const auto found = std::find_if(m_rules.cbegin(), m_rules.cend(),
                                    [&](const AlertRuleSetting &rule) { return rule.kind == kind; });
    // The first match counts; -1 says that no rule has this kind.
    return found == m_rules.cend() ? -1 : qsizetype(found - m_rules.cbegin());
}

void AlertRulesEditor::setRules(QList<AlertRuleSetting> rules)
{
    // The sizes are compared first because std::equal takes its length from the first list alone.
    // Order counts too: the same rules in another order are announced.
    const bool same = rules.size() == m_rules.size()
        && std::equal(rules.cbegin(), rules.cend(), m_rules.cbegin(),
                      [](const AlertRuleSetting &a, const AlertRuleSetting &b) { return a.equals(b); });
    m_rules = std::move(rules);
    if (!same)
        Q_EMIT rulesChanged();
}

void AlertRulesEditor::setLoaded(bool loaded)
{
    if (loaded == m_loaded)
        return;
    m_loaded = loaded;
    Q_EMIT loadedChanged();
}

void AlertRulesEditor::setProblem(std::optional<QString> problem)
{
    // Two empty problems are equal, so clearing one that is not there emits nothing.
    if (problem == m_problem)
        return;
    m_problem = std::move(problem);
    Q_EMIT problemChanged();
}

} // namespace cinderly

#include "moc_AlertRulesEditor.cpp"
