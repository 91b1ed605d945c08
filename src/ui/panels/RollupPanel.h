#pragma once

#include "ui/GuardedSpinBoxes.h"
#include "ui/ShownSetting.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>

class QAbstractButton;
class QBoxLayout;
class QSlider;

/// A page of the controls column, and the builders that its rows are made with. A control shows its first
/// value before its slot is connected, so building a panel runs no slot.
class RollupPanel : public QWidget
{
public:
    /// Does nothing unless one of this panel's controls follows `setting`.
    void Show(ShownSetting setting, double value);

protected:
    /// Ties a control to a setting.
    template <class Value>
    struct Binding
    {
        /// `setting` is none for a control that stays as it is when a script sets the setting.
        template <class Number>
        Binding(std::optional<ShownSetting> setting, Number value, std::function<void(Value)> onChange)
            : follows(setting), firstValue(static_cast<double>(value)), slot(std::move(onChange))
        {}

        std::optional<ShownSetting> follows;
        double firstValue;
        std::function<void(Value)> slot;
    };

    struct Range
    {
        double minimum;
        double maximum;
        const char* suffix = "";
    };

    RollupPanel();

    /// Adds controls side by side, below those that are there.
    void AddRow(std::initializer_list<QWidget*> controls);
    /// Adds a row in a frame with a title.
    void AddGroup(const char* title, std::initializer_list<QWidget*> controls);

    static QWidget* Label(const char* text, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    QWidget* Button(const char* caption, const std::function<void()>& slot);
    QWidget* ToggleButton(const char* caption, const Binding<bool>& binding);
    QWidget* CheckBox(const char* caption, const Binding<bool>& binding);
    /// Without a range the box keeps the host's.
    QSpinBox* SpinBox(QSpinBox* box, const Binding<int>& binding);
    QSpinBox* SpinBox(QSpinBox* box, Range range, const Binding<int>& binding);
    QWidget* SpinBox(QDoubleSpinBox* box, Range range, const Binding<double>& binding);
    /// Shows a setting from 0 to 1 as a position from 0 to `steps`; the slot gets the position.
    QSlider* Slider(int steps, const Binding<int>& binding);

private:
    QWidget* BindToggle(QAbstractButton* button, const Binding<bool>& binding);
    template <class Control, class Signal, class Value>
    void Bind(Control* control, Signal signal, const Binding<Value>& binding,
              std::function<void(double)> show);

    QBoxLayout* column;
    std::map<ShownSetting, std::function<void(double)>> followers;
};
