#pragma once

#include "Cinderly/Fleet/ServiceActionResult.h"
#include "Cinderly/Fleet/KeyedList.h"

#include <QtCore/qpointer.h>

#include <memory>

namespace cinderly {

class FleetStore;
class PitBossLinking;

// The flow that links a Pit Boss account and adds its grills, for the set-up screens:
// `PitBossLinkingModel { store: AppModel.store }`. `linking` is the flow itself (what the user
// types, `working`, `problem`, `syncNote`, `addButtonTitle`, `remainingSlots`, ...); the rows are
// its grills, addable ones first, then new ones, then by nickname. It reads the store and its live
// service anew at each step, so a replaced store is the one the next step uses.
//
// Roles: grillID, vendorAccountID, nickname, modelLine, status ("ready", "alreadyAdded",
// "onAnotherAccount", "removedFromAccount", "notSupported"), statusLine, isNew, defaultName,
// canAdd, chosen, overLimit (cannot be chosen within the smoker limit) and failure (why adding
// it failed, or undefined).
class PitBossLinkingModel : public KeyedListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(cinderly::PitBossLinking *linking READ linking CONSTANT)

public:
    explicit PitBossLinkingModel(QObject *parent = nullptr);
    ~PitBossLinkingModel() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    PitBossLinking *linking() const { return m_linking.get(); }

    // Signs in with the typed e-mail and password and lists the account's grills; fails with the
    // flow's problem. The password is emptied either way.
    Q_INVOKABLE tessel::ActionResult *link();
    // The grills of an account linked before.
    Q_INVOKABLE tessel::ActionResult *loadGrills(const QString &vendorAccountID);
    // Reads the account's grills again; value: the sync note ("Found 1 new grill.").
    Q_INVOKABLE tessel::ActionResult *sync();
    // Adds the chosen grills as smokers; value: how many were added. Grills that failed keep
    // their `failure`; the whole batch failing fails with the flow's problem.
    Q_INVOKABLE tessel::ActionResult *add();
    Q_INVOKABLE void toggle(const QString &grillID);
    // The set-up was dismissed: the typed password goes now.
    Q_INVOKABLE void end();

Q_SIGNALS:
    void storeChanged();

protected:
    QVariantList rowValues(const QString &key) const override;

private:
    void grillsChanged();
    // The flow's problem after a step ended, as the step's failure.
    ActionResult::Settlement outcome(bool succeeded, QVariant value = {}) const;

    QPointer<FleetStore> m_store;
    std::unique_ptr<PitBossLinking> m_linking;
};

} // namespace cinderly
