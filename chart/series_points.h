#pragma once
// The points of a line series, kept in ascending X order. Points with equal
// X stay in the order of their arrival; Y, label and colour follow their X.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QString>

namespace tsc {

// A colour as 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;

// The colour of a point that has none of its own: drawn in the series colour.
inline constexpr TColor kDefaultColor = 0x80000000;

struct TChartPoint {
    double X = 0;
    double Y = 0;
    QString Label;
    TColor Color = kDefaultColor;
};

struct TValueRange {
    double Min = 0;
    double Max = 0;
};

class TSeriesPoints {
public:
    // Appends when X is at least the last point's X; otherwise inserts after
    // the last point, walking back from the end, whose X is not greater.
    // Returns the position at which the point now stands.
    std::size_t AddXY(double x, double y, const QString& label, TColor color);

    // Leaves the points exactly as AddXY for each of `batch` in order would,
    // in one pass over the stored points per ascending run of the batch.
    void AddAll(std::span<const TChartPoint> batch);

    void Clear();

    std::size_t Count() const { return points_.size(); }
    bool Empty() const { return points_.empty(); }
    const TChartPoint& operator[](std::size_t index) const { return points_[index]; }
    std::span<const TChartPoint> All() const { return points_; }

    // The span of the finite values, or nothing when there is none.
    std::optional<TValueRange> XRange() const;
    std::optional<TValueRange> YRange() const;

private:
    void MergeAscendingRun(std::span<const TChartPoint> run);

    std::vector<TChartPoint> points_;
};

}  // namespace tsc
