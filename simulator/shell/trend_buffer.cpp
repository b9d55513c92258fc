/*
 * Keeps samples in a ring where the write position and the count alone locate the oldest one; the
 * binary search by time and the CSV export both read through that index arithmetic. The search
 * needs samples pushed in order of time, which Push does not check.
 */
#include "shell/trend_buffer.h"

#include <algorithm>

namespace t4200::shell {

// At least one slot, because Push and At take remainders by the ring's size.
TrendBuffer::TrendBuffer(std::size_t capacity) : samples_(std::max<std::size_t>(capacity, 1)) {}

void TrendBuffer::Push(const TrendSample& sample) {
    samples_[next_] = sample;
    next_ = (next_ + 1) % samples_.size();
    size_ = std::min(size_ + 1, samples_.size());
}

void TrendBuffer::Clear() {
    next_ = 0;
    size_ = 0;
}

const TrendSample& TrendBuffer::At(std::size_t index) const {
    // Adding the size first keeps the unsigned subtraction from wrapping: with 5 slots after 7
    // pushes, (2 + 5 - 5) % 5 gives slot 2.
    const std::size_t oldest = (next_ + samples_.size() - size_) % samples_.size();
    return samples_[(oldest + index) % samples_.size()];
}

std::size_t TrendBuffer::FirstAtOrAfter(double seconds) const {
    std::size_t low = 0;
    std::size_t high = size_;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (At(middle).Seconds < seconds) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

QString TrendCsv(const TrendBuffer& buffer, double from_seconds, double to_seconds) {
    QString csv = QStringLiteral(
        "time (s),frequency reference (Hz),output frequency (Hz),output current (A),torque (%)\n");
    const std::size_t first = buffer.FirstAtOrAfter(from_seconds);
    const double start = first < buffer.Size() ? buffer.At(first).Seconds : 0.0;
    // Both ends are inclusive; when no sample falls between them, only the heading line is
    // returned.
    for (std::size_t i = first; i < buffer.Size() && buffer.At(i).Seconds <= to_seconds; ++i) {
        const TrendSample& s = buffer.At(i);
        csv += QStringLiteral("%1,%2,%3,%4,%5\n")
                   .arg(QString::number(s.Seconds - start, 'f', 2),
                        QString::number(s.Reference, 'f', 2), QString::number(s.Output, 'f', 2),
                        QString::number(s.Current, 'f', 2), QString::number(s.Torque, 'f', 1));
    }
    return csv;
}

}  // namespace t4200::shell
