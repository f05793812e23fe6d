/*
 * Shows one smoker's alert rules as rows and passes edits on to an AlertRulesEditor. A change of
 * store or smoker replaces the editor and empties the list; the new editor starts loading at once,
 * and its signals bring the rows and the state of the load. A change of unit keeps the editor and
 * only reads the rows again. Without an editor the getters give empty values, edits do nothing and
 * `load` fails.
 */
#include "Cinderly/Fleet/AlertRulesModel.h"

#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/AlertRulesEditor.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

namespace {

QVariantList numbers(const QList<std::int64_t> &values)
{
    QVariantList list;
    for (std::int64_t value : values)
        list.append(int(value));
    return list;
}

} // namespace

AlertRulesModel::AlertRulesModel(QObject *parent)
    : KeyedListModel({"kind", "label", "enabled", "threshold", "degrees", "degreeChoices", "durationMinutes",
                      "durationChoices"},
                     parent)
{
}

// Defined here because the header only declares AlertRulesEditor, and the unique_ptr needs the
// full type to delete it.
AlertRulesModel::~AlertRulesModel() = default;

void AlertRulesModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    makeEditor();
    Q_EMIT storeChanged();
}

void AlertRulesModel::setSmokerID(const QString &smokerID)
{
    if (m_smokerID == smokerID)
        return;
    m_smokerID = smokerID;
    makeEditor();
    Q_EMIT smokerIDChanged();
}

void AlertRulesModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    refreshAll();
    Q_EMIT unitChanged();
}

QString AlertRulesModel::smokerName() const
{
    return m_editor ? m_editor->smokerName() : QString();
}

bool AlertRulesModel::loaded() const
{
    return m_editor && m_editor->loaded();
}

QString AlertRulesModel::problem() const
{
    return m_editor ? m_editor->problemText() : QString();
}

void AlertRulesModel::makeEditor()
{
    // The old editor goes first, and its connections go with it, so it can't report rules of the
    // previous smoker into this model.
    m_editor.reset();
    // A null store and a smoker the store doesn't hold both end without an editor.
    const std::optional<Smoker> smoker = m_store ? m_store->smoker(m_smokerID) : std::nullopt;
    if (smoker) {
        m_editor = std::make_unique<AlertRulesEditor>(m_store->service().liveService(), *smoker);
        QObject::connect(m_editor.get(), &AlertRulesEditor::rulesChanged, this, &AlertRulesModel::rulesChanged);
        QObject::connect(m_editor.get(), &AlertRulesEditor::loadedChanged, this, &AlertRulesModel::editorChanged);
        QObject::connect(m_editor.get(), &AlertRulesEditor::problemChanged, this, &AlertRulesModel::editorChanged);
        m_editor->startLoad();
    }
    resetKeys({});
    Q_EMIT editorChanged();
}

// Runs on the editor's own signal, so `m_editor` is set here without a check.
void AlertRulesModel::rulesChanged()
{
    QStringList kinds;
    for (const AlertRulesEditor::Row &row : m_editor->rows())
        kinds.append(row.kind);
    setKeys(kinds);
    refreshAll();
}

ActionResult *AlertRulesModel::load()
{
    if (!m_editor)
        return ActionResult::settledWith(this, ActionResult::Settlement::failed(ServiceError::notConnected().errorDescription()));
    AlertRulesEditor *editor = m_editor.get();
    return startAction(this, editor, editor->load(),
                               [editor] { return ActionResult::Settlement::from(editor->problem()); });
}

void AlertRulesModel::setEnabled(const QString &kind, bool enabled)
{
    if (m_editor)
        m_editor->setEnabled(enabled, kind);
}

void AlertRulesModel::setDegrees(const QString &kind, int degrees)
{
    if (m_editor)
        m_editor->setDegrees(degrees, temperatureUnit(m_unit), kind);
}

void AlertRulesModel::setDuration(const QString &kind, int minutes)
{
    if (m_editor)
        m_editor->setDuration(minutes, kind);
}

QVariantList AlertRulesModel::rowValues(const QString &key) const
{
    QVariantList values;
    const std::optional<AlertRuleSetting> rule = m_editor ? m_editor->rule(key) : std::nullopt;
    QString label;
    if (m_editor) {
        for (const AlertRulesEditor::Row &row : m_editor->rows()) {
            if (row.kind == key)
                label = row.label;
        }
    }
    const TemperatureUnit unit = temperatureUnit(m_unit);
    std::optional<AlertRulesEditor::Threshold> threshold;
    // A kind that matches neither threshold leaves `threshold` empty, and its threshold and
    // duration roles stay undefined.
    if (key == AlertRulesEditor::kind(AlertRulesEditor::Threshold::nearing))
        threshold = AlertRulesEditor::Threshold::nearing;
    else if (key == AlertRulesEditor::kind(AlertRulesEditor::Threshold::outOfRange))
        threshold = AlertRulesEditor::Threshold::outOfRange;

    // The values go in by position and must keep the order of the role names in the constructor,
    // eight in all. A missing rule reads as not enabled.
    values << key << label << (rule && rule->enabled);
    if (threshold && m_editor) {
        const std::int64_t degrees = m_editor->value(*threshold, unit);
        values << platform::json::rawValue(*threshold) << int(degrees)
               << QVariant(numbers(AlertRulesEditor::minuteChoices(degrees, AlertRulesEditor::choices(*threshold, unit))));
    } else {
        values << QVariant() << QVariant() << QVariant();
    }
    if (threshold == AlertRulesEditor::Threshold::outOfRange) {
        // Ten minutes for a rule without a duration.
        const std::int64_t minutes = rule && rule->durationMs ? *rule->durationMs / 60'000 : 10;
        // Whole minutes, the rest cut off: 900,000 ms gives 15 and 630,000 ms gives 10. The
        // current value is passed along with the fixed choices so that the list can show it.
        values << int(minutes) << QVariant(numbers(AlertRulesEditor::minuteChoices(minutes, {5, 10, 15, 30})));
    } else {
        values << QVariant() << QVariant();
    }
    return values;
}

} // namespace cinderly

#include "moc_AlertRulesModel.cpp"
