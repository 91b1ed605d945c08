/*
 * Turns short descriptions of controls into Qt widgets in rows, and links bound controls with the
 * settings. A user's change goes through the connected signal to the binding's slot. A change from
 * outside enters at `Show`, which calls the function that `Bind` left in `followers`. The builders
 * return widgets without a parent, so each result must be handed to `AddRow` or `AddGroup`, where
 * the layout adopts it.
 */
#include "ui/panels/RollupPanel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The layout has no parent yet; the caller puts it into the column or a group, after which Qt owns
// it and parents its controls.
QLayout* MakeRow(std::initializer_list<QWidget*> controls)
{
    auto* row = new QHBoxLayout;
    // A label and its box share a row in fixed parts, so that the boxes of a panel line up. In a fuller row
    // the labels take only what they need.
    constexpr int controlShare = 5;
    // A label with a box splits the width 4 to 5, while two buttons both get 5 and share it
    // equally.
    const int labelShare = controls.size() == 2 ? 4 : 0;
    for (QWidget* control : controls)
        row->addWidget(control, qobject_cast<QLabel*>(control) ? labelShare : controlShare);
    return row;
}

/// A script can set any number, so it is brought into the control's range before it is truncated.
template <class Control>
void ShowTruncated(Control& control, double value)
{
    // NaN would pass through the clamp, and casting it to int is undefined. In a box from 1 to 99,
    // 7.9 shows as 7 and 1e12 as 99.
    if (!std::isnan(value))
        control.setValue(static_cast<int>(std::clamp<double>(value, control.minimum(), control.maximum())));
}

} // namespace

RollupPanel::RollupPanel() : column(new QVBoxLayout(this)) {}

void RollupPanel::Show(ShownSetting setting, double value)
{
    if (const auto found = followers.find(setting); found != followers.end())
        found->second(value);
}

void RollupPanel::AddRow(std::initializer_list<QWidget*> controls)
{
    column->addLayout(MakeRow(controls));
}

void RollupPanel::AddGroup(const char* title, std::initializer_list<QWidget*> controls)
{
    auto* group = new QGroupBox(title);
    group->setLayout(MakeRow(controls));
    column->addWidget(group);
}

QWidget* RollupPanel::Label(const char* text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text);
    label->setAlignment(alignment);
    return label;
}

QWidget* RollupPanel::Button(const char* caption, const std::function<void()>& slot)
{
    auto* button = new QPushButton(caption);
    connect(button, &QPushButton::clicked, this, slot);
    return button;
}

template <class Control, class Signal, class Value>
void RollupPanel::Bind(Control* control, Signal signal, const Binding<Value>& binding,
                       std::function<void(double)> show)
{
    // Showing comes first, while the control is not yet connected, so a first value that gets
    // clamped or truncated is not stored back.
    show(binding.firstValue);
    connect(control, signal, this, binding.slot);
    // `emplace` keeps an existing entry, so only the first control that a panel binds to a setting
    // follows it.
    if (binding.follows)
        followers.emplace(*binding.follows, std::move(show));
}

QWidget* RollupPanel::BindToggle(QAbstractButton* button, const Binding<bool>& binding)
{
    // This has to precede `Bind`, since Qt ignores `setChecked` on a button that is not checkable.
    button->setCheckable(true);
    // `clicked` fires for a click but not for `setChecked`, so showing a toggle never runs its
    // slot.
    Bind(button, &QAbstractButton::clicked, binding, [button](double on) { button->setChecked(on != 0); });
    return button;
}

QWidget* RollupPanel::ToggleButton(const char* caption, const Binding<bool>& binding)
{
    return BindToggle(new QPushButton(caption), binding);
}

QWidget* RollupPanel::CheckBox(const char* caption, const Binding<bool>& binding)
{
    return BindToggle(new QCheckBox(caption), binding);
}

QSpinBox* RollupPanel::SpinBox(QSpinBox* box, const Binding<int>& binding)
{
    Bind(box, qOverload<int>(&QSpinBox::valueChanged), binding,
         [box](double value) { ShowTruncated(*box, value); });
    return box;
}

QSpinBox* RollupPanel::SpinBox(QSpinBox* box, Range range, const Binding<int>& binding)
{
    // The range goes in before the first value, which is clamped to the limits the box has at that
    // moment.
    box->setRange(static_cast<int>(range.minimum), static_cast<int>(range.maximum));
    box->setSuffix(range.suffix);
    return SpinBox(box, binding);
}

QWidget* RollupPanel::SpinBox(QDoubleSpinBox* box, Range range, const Binding<double>& binding)
{
    box->setRange(range.minimum, range.maximum);
    box->setSuffix(range.suffix);
    Bind(box, qOverload<double>(&QDoubleSpinBox::valueChanged), binding, [box](double value) {
        if (!std::isnan(value))
            box->setValue(std::clamp(value, box->minimum(), box->maximum()));
    });
    return box;
}

QSlider* RollupPanel::Slider(int steps, const Binding<int>& binding)
{
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, steps);
    // A share of 0.5 with 255 steps gives 127.5, which is shown as position 127.
    Bind(slider, &QSlider::valueChanged, binding, [slider, steps](double share) {
        ShowTruncated(*slider, static_cast<float>(share) * static_cast<float>(steps));
    });
    return slider;
}
