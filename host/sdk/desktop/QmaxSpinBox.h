#pragma once

#include <QSpinBox>

namespace MaxSDK {

/// A spin box that takes the width which its row leaves, however long the numbers in its range are.
template <class QtSpinBox>
class CompactSpinBox : public QtSpinBox
{
public:
    QSize sizeHint() const override { return {width, QtSpinBox::sizeHint().height()}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    static constexpr int width = 60;
};

/// Its range is 0 to 998 at first.
class QmaxSpinBox : public CompactSpinBox<QSpinBox>
{
public:
    QmaxSpinBox() { setRange(0, 998); }
};

class QmaxDoubleSpinBox : public CompactSpinBox<QDoubleSpinBox>
{};

} // namespace MaxSDK
