#pragma once

#include "Cinderly/Domain/DiscoveredGrill.h"
#include "Cinderly/Domain/LinkedAccount.h"
#include "Cinderly/Domain/Smoker.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

#include <functional>
#include <iosfwd>
#include <optional>

namespace cinderly {

class LiveService;
class SmokeStoreInterface;

// The model behind linking a Pit Boss account and adding its grills as smokers: what the user
// types, the grills found, the choice among them within the account's smoker limit, a re-sync and
// the add. Every call goes to the live service. The password is held only until the next link
// attempt ends, or the flow ends; it is never logged. Main thread only.
class PitBossLinking : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY credentialsChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY credentialsChanged)
    Q_PROPERTY(bool explaining READ explaining WRITE setExplaining NOTIFY credentialsChanged)
    Q_PROPERTY(bool canLink READ canLink NOTIFY credentialsChanged)
    Q_PROPERTY(bool working READ working NOTIFY statusChanged)
    Q_PROPERTY(bool loadingGrills READ loadingGrills NOTIFY statusChanged)
    Q_PROPERTY(bool syncing READ syncing NOTIFY statusChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY statusChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY statusChanged)
    Q_PROPERTY(QString syncNote READ syncNoteText NOTIFY statusChanged)
    Q_PROPERTY(bool reachedSmokerLimit READ reachedSmokerLimit NOTIFY statusChanged)
    Q_PROPERTY(QString addButtonTitle READ addButtonTitle NOTIFY grillsChanged)
    Q_PROPERTY(int remainingSlots READ remainingSlots NOTIFY grillsChanged)
    Q_PROPERTY(int addableCount READ addableCount NOTIFY grillsChanged)

public:
    // What the flow reads of the application anew on each use, since the application replaces its
    // store once.
    struct App
    {
        std::function<SmokeStoreInterface *()> store;
        std::function<LiveService *()> service;
    };

    // An account keeps at most this many smokers.
    static constexpr int smokerLimit = 10;

    explicit PitBossLinking(App app, QObject *parent = nullptr);
    ~PitBossLinking() override;

    const QString &email() const { return m_email; }
    void setEmail(const QString &email);
    const QString &password() const { return m_password; }
    void setPassword(const QString &password);
    bool explaining() const { return m_explaining; }
    void setExplaining(bool explaining);
    const QSet<QString> &chosen() const { return m_chosen; }
    bool working() const { return m_working; }
    const std::optional<QString> &problem() const { return m_problem; }
    QString problemText() const { return m_problem.value_or(QString()); }
    const std::optional<QString> &existingAccountID() const { return m_existingAccountID; }
    bool reachedSmokerLimit() const { return m_reachedSmokerLimit; }
    const std::optional<QString> &accountID() const { return m_accountID; }
    const QList<DiscoveredGrill> &grills() const { return m_grills; }
    bool loadingGrills() const { return m_loadingGrills; }
    bool syncing() const { return m_syncing; }
    const std::optional<QString> &syncNote() const { return m_syncNote; }
    QString syncNoteText() const { return m_syncNote.value_or(QString()); }
    bool adding() const { return m_adding; }
    const QList<AddedGrills::Failure> &failures() const { return m_failures; }

    bool canLink() const;
    int remainingSlots() const;
    int addableCount() const;
    QString addButtonTitle() const;
    bool isOverLimit(const DiscoveredGrill &grill) const;
    void toggle(const DiscoveredGrill &grill);
    std::optional<QString> failure(const DiscoveredGrill &grill) const;

    // Signs in and lists the account's grills; true when the account is linked. The password is
    // empty afterwards either way.
    platform::Task<bool> link();
    platform::Task<bool> loadGrills(QString vendorAccountID);
    platform::Task<void> sync();
    // The smokers made; empty when nothing was attempted or the whole batch failed.
    platform::Task<QList<Smoker>> add();
    void apply(QList<DiscoveredGrill> grills, const QString &accountID);
    // The set-up was dismissed: the password goes now, not at some later attempt.
    void end();

    // Grills that can be added first, then new ones, then by nickname as file names sort.
    static bool sortsBefore(const DiscoveredGrill &a, const DiscoveredGrill &b);

Q_SIGNALS:
    void credentialsChanged();
    void statusChanged();
    void grillsChanged();

private:
    LiveService *service() const;
    // Fails as signed out when the application has no live service.
    LiveService &requireService() const;
    void clearPassword();
    template<class T>
    void assign(T &field, T value, void (PitBossLinking::*changed)());

    App m_app;
    QString m_email;
    QString m_password;
    bool m_explaining = false;
    QSet<QString> m_chosen;
    bool m_working = false;
    std::optional<QString> m_problem;
    std::optional<QString> m_existingAccountID;
    bool m_reachedSmokerLimit = false;
    std::optional<QString> m_accountID;
    QList<DiscoveredGrill> m_grills;
    bool m_loadingGrills = false;
    bool m_syncing = false;
    std::optional<QString> m_syncNote;
    bool m_adding = false;
    QList<AddedGrills::Failure> m_failures;
    platform::TaskScope m_tasks{this};
};

// For test failures: every field but the password, of which only whether one is typed.
void PrintTo(const PitBossLinking &linking, std::ostream *out);

} // namespace cinderly
