#include "Cinderly/LiveService/UnavailableScanner.h"

namespace cinderly {

void UnavailableScanner::setProblem(std::optional<QString> problem)
{
    if (problem == m_problem)
        return;
    m_problem = std::move(problem);
    Q_EMIT problemChanged();
}

} // namespace cinderly

#include "moc_UnavailableScanner.cpp"
