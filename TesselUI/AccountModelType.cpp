// The class is declared in its header alone; its moc output is compiled here, in a batch that
// has already read the headers it needs.
#include "TesselUI/AccountModelType.h"

#include "moc_AccountModelType.cpp"
