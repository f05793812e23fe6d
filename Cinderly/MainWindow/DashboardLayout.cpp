#include "Cinderly/MainWindow/DashboardLayout.h"

#include <cmath>

namespace cinderly {

DashboardLayout::DashboardLayout(QObject *parent)
    : QObject(parent)
{
}

void DashboardLayout::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    Q_EMIT changed();
}

void DashboardLayout::setAccessibilitySize(bool accessibilitySize)
{
    if (std::exchange(m_accessibilitySize, accessibilitySize) != accessibilitySize)
        Q_EMIT changed();
}

int DashboardLayout::columns(double available, double minimum, double spacing)
{
    if (!(available > 0) || !(minimum > 0))
        return 1;
    return std::max(1, int(std::floor((available + spacing) / (minimum + spacing))));
}

} // namespace cinderly

#include "moc_DashboardLayout.cpp"
