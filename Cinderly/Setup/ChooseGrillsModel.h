#pragma once

// The Qt headers first: moc reads Task.h's <concepts> and needs the library's configuration before it.
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

#include "Cinderly/Domain/Smoker.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

namespace cinderly {

class PitBossLinking;
class SetupFlowModel;

// Choosing the grills of a linked Pit Boss account: `ChooseGrillsModel { flow: setupFlow }`. The
// rows and the choice are the flow's linking (`flow.linking`); this screen keeps the smokers its
// adds made and hands them to the flow once an add leaves no grill out.
class ChooseGrillsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::SetupFlowModel *flow READ flow WRITE setFlow NOTIFY flowChanged)
    // "loading" while the first grills load, "empty" for an account without grills, else empty.
    Q_PROPERTY(QString statusRow READ statusRow NOTIFY changed)
    Q_PROPERTY(QString limitFooter READ limitFooter NOTIFY changed)
    Q_PROPERTY(QString addingText READ addingText NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canSync READ canSync NOTIFY changed)
    // What an add that left grills out added; empty when there is nothing to say.
    Q_PROPERTY(QString outcome READ outcome NOTIFY changed)
    Q_PROPERTY(int addedCount READ addedCount NOTIFY changed)

public:
    explicit ChooseGrillsModel(QObject *parent = nullptr);
    ~ChooseGrillsModel() override;

    SetupFlowModel *flow() const { return m_flow.data(); }
    void setFlow(SetupFlowModel *flow);
    QString statusRow() const;
    QString limitFooter() const;
    QString addingText() const;
    bool canAdd() const;
    bool canSync() const;
    QString outcome() const;
    int addedCount() const { return int(m_added.size()); }
    const QList<Smoker> &added() const { return m_added; }

    Q_INVOKABLE QString symbol(const QString &status, bool chosen) const;
    Q_INVOKABLE QString hint(bool canAdd, bool chosen) const;
    // While the screen shows, the account's grills load; leaving it stops the load.
    Q_INVOKABLE void startLoading(const QString &accountID);
    Q_INVOKABLE void stopLoading();
    Q_INVOKABLE void add();
    Q_INVOKABLE void sync();
    // Goes on with what was added, the grills left out aside.
    Q_INVOKABLE void continueWithAdded();
    Q_INVOKABLE void manageSmokers();

Q_SIGNALS:
    void flowChanged();
    void changed();

private:
    PitBossLinking *linking() const;

    QPointer<SetupFlowModel> m_flow;
    QList<Smoker> m_added;
    QList<QMetaObject::Connection> m_connections;
    platform::TaskHandle<void> m_load;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
