#include "Cinderly/LiveService/UnavailableScanner.h"

namespace cinderly {

QString UnavailableScanner::unavailableText()
{
    return QStringLiteral("Finding a grill nearby isn't available in this build yet. Link your Pit Boss account instead.");
}

void UnavailableScanner::startScan()
{
    setProblem(unavailableText());
}

void UnavailableScanner::setProblem(std::optional<QString> problem)
{
    if (problem == m_problem)
        return;
    m_problem = std::move(problem);
    Q_EMIT problemChanged();
}

} // namespace cinderly

#include "moc_UnavailableScanner.cpp"
