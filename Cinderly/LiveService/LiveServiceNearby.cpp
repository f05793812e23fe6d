// Grills near this computer. The Bluetooth set-up is not offered yet, so unless another source is
// set the search and the ownership check both say so.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/NearbyGrillScanner.h"
#include "Cinderly/LiveService/UnavailableScanner.h"

namespace cinderly {

std::unique_ptr<NearbyGrillScanner> LiveService::nearbyScanner() const
{
    if (m_nearby)
        return m_nearby->makeScanner();
    return std::make_unique<UnavailableScanner>();
}

platform::Task<Smoker> LiveService::proveNearbyGrill(NearbyGrill grill, std::optional<QString> password)
{
    // Held by the task, so a source replaced meanwhile still finishes the check it started.
    const std::shared_ptr<NearbyGrillSource> source = m_nearby;
    if (!source)
        throw ServiceError::message(UnavailableScanner::unavailableText());
    co_return co_await source->prove(std::move(grill), std::move(password));
}

} // namespace cinderly
