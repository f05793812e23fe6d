/*
 * Lets an action fail through its ActionResult when there is no store or an argument cannot be
 * read, so a caller gets a result either way.
 */
#pragma once

// How FleetActions starts its actions; for its two sources only.

#include "Cinderly/Fleet/FleetActions.h"
#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

template<class Make, class Settle>
ActionResult *FleetActions::onStore(Make make, Settle settle)
{
    if (!m_store)
        return refused(ServiceError::notConnected().errorDescription());
    return startAction(this, m_store.data(), make(*m_store), std::move(settle));
}

template<class Start>
ActionResult *FleetActions::reading(Start start)
{
    try {
        // Only an InputError thrown before start returns becomes a refusal.
        return start();
    } catch (const script::InputError &error) {
        return refused(error.sentence());
    }
}

} // namespace cinderly
