#pragma once

// Shared by the support model's sources.

#include "TesselCore/TesselLogger.h"

#include <QtCore/qstring.h>

#include <exception>

namespace tessel {

// Category "tessel.support".
const TesselLogger &supportLogger();
bool isCancellation(const std::exception_ptr &failure);
// The sentence a problem line shows for a failure.
QString failureText(const std::exception_ptr &failure);

} // namespace tessel
