#include "Cinderly/SmokeService/SmokeStoreInterface.h"

namespace cinderly {

// Out of line so the interface's vtable is emitted once, here.
SmokeStoreInterface::~SmokeStoreInterface() = default;

} // namespace cinderly
