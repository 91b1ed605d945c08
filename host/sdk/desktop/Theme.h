#pragma once

class QWidget;

namespace host {

/// Gives the application its dark palette, and `mainWindow` the style sheet that plugin windows copy.
void ApplyDarkTheme(QWidget& mainWindow);

} // namespace host
