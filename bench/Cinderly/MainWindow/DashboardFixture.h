#pragma once

// The dashboard the benchmarks draw: ten recording smokers and twelve smoke cards (seven on the
// smoker, the next plan, four from the logbook) over the application model and the Cinderly
// development service.

#include "Cinderly/App/AppFixture.h"

namespace dashboardbench {

// Fills the services and starts the model; false when it never loaded.
bool startDashboardFleet(apptest::AppHarness &harness);

} // namespace dashboardbench
