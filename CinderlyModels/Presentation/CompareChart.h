#pragma once

// The lines of an overlay chart of several cooks, each cook on its own time axis from its anchor:
// its first food probe and, when asked, its grill, cut into unbroken runs.

#include "CinderlyModels/Live/CookComparison.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <vector>

namespace cinderly::models {

struct CompareLine
{
    struct Kind
    {
        enum class Case { probe, grill };

        Case kind = Case::probe;
        QString channel;   // probe only

        static Kind probe(QString channel) { return {Case::probe, std::move(channel)}; }
        static Kind grill() { return {Case::grill, {}}; }

        bool operator==(const Kind &) const = default;
    };

    struct Point
    {
        std::chrono::milliseconds offset{0};   // from the cook's anchor, negative before it
        double value = 0;                      // in the comparison's unit

        bool operator==(const Point &) const = default;
    };

    QString cookId;
    QString title;
    int colorIndex = 0;   // the cook's position in the comparison, shared by its lines
    Kind kind;
    std::vector<std::vector<Point>> segments;
    // Alignment on the on-smoker mark was asked for, but this cook had none.
    bool alignedAtStart = false;

    // c1-grill, or c1-probe("food-1").
    QString id() const;

    bool operator==(const CompareLine &) const = default;
};

size_t qHash(const CompareLine &line, size_t seed = 0);

namespace CompareChart {

// Cook by cook, the probe line (when the cook has a probe channel) and then the grill line.
std::vector<CompareLine> lines(CompareResponse::Alignment align, const std::vector<CompareResponse::CookSeries> &cooks,
                               bool includeGrill);

} // namespace CompareChart

} // namespace cinderly::models
