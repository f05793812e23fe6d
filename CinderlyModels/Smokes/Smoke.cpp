/*
 * Finds a smoke's smoker among its devices and gathers the photos of its entries.
 */
#include "CinderlyModels/Smokes/Smoke.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

const SmokeDevice *Smoke::smokerDevice() const
{
    // With several smokers the first listed wins.
    return firstMatch(devices, [](const SmokeDevice &device) { return device.kind == DeviceKind::smoker; });
}

std::vector<SmokePhoto> SmokeDetail::allPhotos() const
{
    std::vector<SmokePhoto> photos;
    // Photos keep entry order, then their order within the entry; entries without photos add
    // nothing.
    for (const SmokeEntry &entry : entries)
        photos.insert(photos.end(), entry.photos.begin(), entry.photos.end());
    return photos;
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Smoke);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeSource);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeDetail);
