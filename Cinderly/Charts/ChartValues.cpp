#include "Cinderly/Charts/ChartValues.h"

#include "moc_ChartValues.cpp"
