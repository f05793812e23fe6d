#include "Cinderly/Charts/ChartModelTypes.h"

#include "moc_ChartModelTypes.cpp"
