#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class SetupFlowModel;
struct Smoker;

// Naming one smoker the flow added: `NameSmokerModel { flow: setupFlow; index: 0 }`. A changed
// name is sent before the flow moves on; an unchanged one moves on at once.
class NameSmokerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::SetupFlowModel *flow READ flow WRITE setFlow NOTIFY smokerChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY smokerChanged)
    Q_PROPERTY(bool exists READ exists NOTIFY smokerChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    // The grill, in the user's unit: "Pit Boss PB1150 · 1 food probe · 180–500°F · Light".
    Q_PROPERTY(QString summaryLine READ summaryLine NOTIFY summaryChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)

public:
    explicit NameSmokerModel(QObject *parent = nullptr);

    SetupFlowModel *flow() const { return m_flow.data(); }
    void setFlow(SetupFlowModel *flow);
    int index() const { return m_index; }
    void setIndex(int index);
    bool exists() const;
    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const QString &problem() const { return m_problem; }
    QString summaryLine() const;
    bool saving() const { return m_saving; }

    // The smoker's name as the flow holds it, each time the screen shows.
    Q_INVOKABLE void reset();
    Q_INVOKABLE void save();
    Q_INVOKABLE void useAll();

Q_SIGNALS:
    void smokerChanged();
    void nameChanged();
    void problemChanged();
    void summaryChanged();
    void savingChanged();

private:
    std::optional<Smoker> smoker() const;
    void setProblem(const QString &problem);
    void setSaving(bool saving);

    QPointer<SetupFlowModel> m_flow;
    int m_index = 0;
    QString m_name;
    QString m_problem;
    bool m_saving = false;
    QMetaObject::Connection m_unitConnection;
    QMetaObject::Connection m_addedConnection;
};

} // namespace cinderly
