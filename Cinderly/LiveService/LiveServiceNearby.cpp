// Grills near this computer. The Bluetooth set-up is not offered yet, so the search and the
// ownership check both say so.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/UnavailableScanner.h"

namespace cinderly {

std::unique_ptr<NearbyGrillScanner> LiveService::nearbyScanner() const
{
    return std::make_unique<UnavailableScanner>();
}

platform::Task<Smoker> LiveService::proveNearbyGrill(NearbyGrill grill, std::optional<QString> password)
{
    Q_UNUSED(grill);
    Q_UNUSED(password);
    throw ServiceError::message(UnavailableScanner::unavailableText());
    co_return Smoker{};
}

} // namespace cinderly
