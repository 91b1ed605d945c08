#pragma once

#include "sdk/desktop/QmaxSpinBox.h"

#include <QWheelEvent>

/// A spin box that the wheel steps only once the user has given it the focus. Until then the wheel scrolls
/// the column past it.
template <class HostSpinBox>
class GuardedSpinBox final : public HostSpinBox
{
public:
    GuardedSpinBox() { this->setFocusPolicy(Qt::StrongFocus); }

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (this->hasFocus())
            HostSpinBox::wheelEvent(event);
        else
            event->ignore();
    }
};

using KVQmaxSpinBox = GuardedSpinBox<MaxSDK::QmaxSpinBox>;
using KVQmaxDoubleSpinBox = GuardedSpinBox<MaxSDK::QmaxDoubleSpinBox>;
