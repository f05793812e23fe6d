#pragma once

namespace tessel {

class TesselLogger;

// The logger of the account model and the account store, category "tessel.account".
const TesselLogger &accountLogger();

} // namespace tessel
