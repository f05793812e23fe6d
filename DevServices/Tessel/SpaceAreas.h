#pragma once

namespace devservices {

class TesselDevService;

// Joins the signing keys and the shared-space store to the service.
void addSpaceAreas(TesselDevService &service);

} // namespace devservices
