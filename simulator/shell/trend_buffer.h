#pragma once

#include <QString>
#include <cstddef>
#include <vector>

namespace t4200::shell {

// The drive's state after one control tick, as the trend scope draws it.
struct TrendSample {
    double Seconds = 0.0;    // virtual time
    float Reference = 0.0F;  // Hz
    float Output = 0.0F;     // Hz
    float Current = 0.0F;    // A
    float Torque = 0.0F;     // %
};

// The last `capacity` samples in a fixed ring: pushing never allocates, the oldest sample goes.
class TrendBuffer {
public:
    explicit TrendBuffer(std::size_t capacity);

    void Push(const TrendSample& sample);
    void Clear();
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return samples_.size(); }
    // Oldest first: At(0) is the oldest kept, At(Size() - 1) the newest.
    const TrendSample& At(std::size_t index) const;
    // Index of the first sample at or after `seconds`, Size() when there is none.
    std::size_t FirstAtOrAfter(double seconds) const;

private:
    std::vector<TrendSample> samples_;
    std::size_t next_ = 0;
    std::size_t size_ = 0;
};

// The samples from `from_seconds` to `to_seconds` as CSV with a heading line; time relative to
// the first.
QString TrendCsv(const TrendBuffer& buffer, double from_seconds, double to_seconds);

}  // namespace t4200::shell
