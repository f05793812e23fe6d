// The registrations are declared in their header alone; its moc output is compiled here, in a
// batch that has already read the headers it needs.
#include "TesselUI/SupportTypes.h"

#include "moc_SupportTypes.cpp"
