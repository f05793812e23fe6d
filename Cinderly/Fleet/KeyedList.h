#pragma once

// The list model of TesselUI that the lists of the fleet build on.

#include "TesselUI/KeyedListModel.h"

namespace cinderly {

using tessel::appendGadgetProperties;
using tessel::appendValue;
using tessel::gadgetPropertyNames;
using tessel::KeyedListModel;
using tessel::recordIDs;
using tessel::recordWithID;
using tessel::valueRoles;

} // namespace cinderly
