#include "CinderlyModels/Smokes/Smoke.h"

#include <algorithm>

namespace cinderly::models {

const SmokeDevice *Smoke::smokerDevice() const
{
    const auto found = std::find_if(devices.begin(), devices.end(),
                                    [](const SmokeDevice &device) { return device.kind == DeviceKind::smoker; });
    return found == devices.end() ? nullptr : &*found;
}

std::vector<SmokePhoto> SmokeDetail::allPhotos() const
{
    std::vector<SmokePhoto> photos;
    for (const SmokeEntry &entry : entries)
        photos.insert(photos.end(), entry.photos.begin(), entry.photos.end());
    return photos;
}

} // namespace cinderly::models
