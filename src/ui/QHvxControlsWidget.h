#pragma once

#include "ui/ShownSetting.h"

#include <QWidget>

#include <vector>

class IRollupWindow;
class RollupPanel;

/// The column of fourteen panels. Without the host's rollup window it stays empty, and says so on the
/// listener.
class QHvxControlsWidget final : public QWidget
{
public:
    QHvxControlsWidget();

    void ShowSetting(ShownSetting setting, double value);

private:
    template <class Panel>
    void Append(IRollupWindow& rollup, const char* title);

    /// The rollup window owns them.
    std::vector<RollupPanel*> panels;
};
