// The registrations are declared in their header alone; its moc output is compiled here, in a
// batch that has already read the headers it needs.
#include "Cinderly/Fleet/FleetTypes.h"

#include "moc_FleetTypes.cpp"
