#pragma once

#include "Cinderly/Fleet/ServiceActionResult.h"
#include "Cinderly/Fleet/KeyedList.h"

#include <QtCore/qpointer.h>

#include <memory>

namespace cinderly {

class AlertRulesEditor;
class FleetStore;

// The alert rules of one smoker as the alert settings pane edits them:
// `AlertRulesModel { store: AppModel.store; smokerID: smoker.id; unit: AppModel.settings.unit }`.
// It makes the smoker's editor over the store's live service and loads it (again for another
// store or smoker). A change shows at once and is saved in the background; a failed save puts the
// rule back and sets `problem`.
//
// Rows: the kinds the service lists that the pane knows, in the pane's order. Roles:
//   kind, label, enabled
//   threshold             "nearing", "outOfRange", or undefined for a kind without one
//   degrees               the threshold in whole degrees of `unit`, or undefined
//   degreeChoices         the choices offered, ascending, the current value among them
//   durationMinutes       for "grill-out-of-range": how long it must last, else undefined
//   durationChoices       5, 10, 15 and 30 minutes with the current value among them
class AlertRulesModel : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString smokerID READ smokerID WRITE setSmokerID NOTIFY smokerIDChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString smokerName READ smokerName NOTIFY editorChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY editorChanged)
    // Why the last load or save failed; empty when nothing failed.
    Q_PROPERTY(QString problem READ problem NOTIFY editorChanged)

public:
    explicit AlertRulesModel(QObject *parent = nullptr);
    ~AlertRulesModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokerID() const { return m_smokerID; }
    void setSmokerID(const QString &smokerID);
    const QString &unit() const { return m_unit; }
    void setUnit(const QString &unit);
    QString smokerName() const;
    bool loaded() const;
    QString problem() const;

    // Loads the rules again; a failure fails with the sentence `problem` shows.
    Q_INVOKABLE tessel::ActionResult *load();
    Q_INVOKABLE void setEnabled(const QString &kind, bool enabled);
    // Whole degrees of `unit`, for the kind's threshold.
    Q_INVOKABLE void setDegrees(const QString &kind, int degrees);
    Q_INVOKABLE void setDuration(const QString &kind, int minutes);

Q_SIGNALS:
    void storeChanged();
    void smokerIDChanged();
    void unitChanged();
    void editorChanged();

protected:
    QVariantList rowValues(const QString &key) const override;

private:
    // A new editor for the store's smoker, loading at once; none without both.
    void makeEditor();
    void rulesChanged();

    QPointer<FleetStore> m_store;
    QString m_smokerID;
    QString m_unit = QStringLiteral("F");
    std::unique_ptr<AlertRulesEditor> m_editor;
};

} // namespace cinderly
