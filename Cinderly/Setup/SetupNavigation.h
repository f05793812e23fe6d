#pragma once

#include "Cinderly/Domain/Smoker.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// One screen pushed over the add-a-smoker flow's first screen.
struct SetupStep
{
    enum class Kind { name, addSmoker, link, choose, nearby, simulator, alerts, ready };

    Kind kind = Kind::addSmoker;
    // Only for `name`: which added smoker.
    int index = 0;

    // "name:2", "addSmoker", "link", ...: how views tell steps apart.
    QString identity() const;
    static std::optional<SetupStep> fromIdentity(const QString &identity);
    static SetupStep named(int index) { return {Kind::name, index}; }
    bool operator==(const SetupStep &) const = default;
};

// Where the flow opens, by the way it was asked for.
enum class SetupRoot { units, addSmoker, link, choose, nearby };

// How a flow opened with an entry identity ("firstRun", "chooseGrills:<account id>", ...) begins.
struct SetupStart
{
    SetupRoot root = SetupRoot::addSmoker;
    // The Pit Boss account whose grills the choose screen loads; only for `choose`.
    QString accountID;
    // The first run has no way out but finishing.
    bool canCancel = true;

    static std::optional<SetupStart> fromEntry(const QString &entry);
    bool operator==(const SetupStart &) const = default;
};

// The add-a-smoker flow's navigation: the screens above the first, and the smokers this run added.
// Each step reports back through these operations and the flow alone decides what comes next.
class SetupNavigation
{
public:
    explicit SetupNavigation(SetupStart start = {}) : m_start(std::move(start)) {}

    const SetupStart &start() const { return m_start; }
    const QList<SetupStep> &path() const { return m_path; }
    const QList<Smoker> &added() const { return m_added; }
    std::optional<Smoker> addedSmoker(int index) const;

    void push(SetupStep step) { m_path.append(step); }
    // Back one screen; nothing at the first.
    void back();
    // The smokers the choose screen made replace the run's; the first of them is named next.
    void grillsAdded(QList<Smoker> smokers);
    void smokerAdded(Smoker smoker, SetupStep then);
    void nameDone(int index);
    // A smoker the run added was renamed on the service: the later screens show its new name.
    void renamed(int index, const QString &name);
    // False when nothing was added: the flow then ends without its ready screen.
    [[nodiscard]] bool alertsDone();

private:
    SetupStart m_start;
    QList<SetupStep> m_path;
    QList<Smoker> m_added;
};

} // namespace cinderly
