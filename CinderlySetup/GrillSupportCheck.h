#pragma once

#include "CinderlyModels/Smokers/DiscoveredGrill.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::setup {

// Whether a grill heard nearby can be added, judged from its controller id and, when known, its
// model code and firmware text.
namespace GrillSupportCheck {

models::GrillSupport evaluate(const QString &controllerID, const std::optional<QString> &modelCode,
                              const std::optional<QString> &firmware);
// The short text for a reason; nothing without one.
std::optional<QString> message(std::optional<models::GrillSupport::Reason> reason);

} // namespace GrillSupportCheck

} // namespace cinderly::setup
