#pragma once

#include "Cinderly/LiveService/NearbyGrillScanner.h"

namespace cinderly {

// The scanner of this build: it never scans and finds nothing, so the set-up flow shows its problem.
class UnavailableScanner final : public NearbyGrillScanner
{
    Q_OBJECT

public:
    using NearbyGrillScanner::NearbyGrillScanner;

    // What a search says in this build.
    static QString unavailableText();

    QList<NearbyGrill> grills() const override { return {}; }
    std::optional<QString> problem() const override { return m_problem; }
    // Notifies only when the text changes.
    void setProblem(std::optional<QString> problem) override;
    bool isScanning() const override { return false; }
    // Says that finding a grill nearby is not available.
    void startScan() override;
    void stopScan() override {}

private:
    std::optional<QString> m_problem;
};

} // namespace cinderly
