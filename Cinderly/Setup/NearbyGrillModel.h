#pragma once

#include "Cinderly/Domain/NearbyGrill.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cinderly {

class NearbyGrillScanner;
class SetupFlowModel;

// Finding a grill near this computer and proving it the user's: `NearbyGrillModel { flow: setupFlow }`.
// Each search takes a new scanner from the live service; the screen shows its problem, the grills
// it found and whether it is still searching.
class NearbyGrillModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::SetupFlowModel *flow READ flow WRITE setFlow NOTIFY flowChanged)
    Q_PROPERTY(bool started READ started NOTIFY scannerChanged)
    Q_PROPERTY(bool hasScanner READ hasScanner NOTIFY scannerChanged)
    Q_PROPERTY(QString scannerProblem READ scannerProblem NOTIFY scannerChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY scannerChanged)
    // Each { id, title, detail, wifiConnected, selectable, chosen }.
    Q_PROPERTY(QVariantList grills READ grills NOTIFY scannerChanged)
    Q_PROPERTY(bool hasChosen READ hasChosen NOTIFY chosenChanged)
    Q_PROPERTY(bool chosenHasPassword READ chosenHasPassword NOTIFY chosenChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool proving READ proving NOTIFY provingChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY provingChanged)

public:
    explicit NearbyGrillModel(QObject *parent = nullptr);
    ~NearbyGrillModel() override;

    SetupFlowModel *flow() const { return m_flow.data(); }
    void setFlow(SetupFlowModel *flow);
    bool started() const { return m_started; }
    bool hasScanner() const { return m_scanner != nullptr; }
    QString scannerProblem() const;
    bool isScanning() const;
    QVariantList grills() const;
    bool hasChosen() const { return m_chosen.has_value(); }
    bool chosenHasPassword() const { return m_chosen && m_chosen->hasPassword; }
    const QString &password() const { return m_password; }
    void setPassword(const QString &password);
    bool proving() const { return m_proving; }
    const QString &problem() const { return m_problem; }

    Q_INVOKABLE void startSearching();
    Q_INVOKABLE void searchAgain();
    Q_INVOKABLE void choose(const QString &grillID);
    Q_INVOKABLE void proveOwnership();
    // The screen stopped showing.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void flowChanged();
    void scannerChanged();
    void chosenChanged();
    void passwordChanged();
    void provingChanged();

private:
    void setProving(bool proving, QString problem);

    QPointer<SetupFlowModel> m_flow;
    std::unique_ptr<NearbyGrillScanner> m_scanner;
    bool m_started = false;
    std::optional<NearbyGrill> m_chosen;
    QString m_password;
    bool m_proving = false;
    QString m_problem;
};

} // namespace cinderly
