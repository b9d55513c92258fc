#pragma once

#include <QWidget>
#include <cstdint>

namespace t4200::shell {

// One character cell of the keypad display with the decimal point at its lower right.
class SevenSegmentCell : public QWidget {
    Q_OBJECT
public:
    explicit SevenSegmentCell(QWidget* parent = nullptr);

    void SetPattern(std::uint8_t pattern);
    void SetDark(bool dark);
    void SetPointLit(bool lit);

    std::uint8_t Pattern() const { return pattern_; }
    bool Dark() const { return dark_; }
    bool PointLit() const { return point_lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint8_t pattern_ = 0;
    bool dark_ = false;
    bool point_lit_ = false;
};

}  // namespace t4200::shell
