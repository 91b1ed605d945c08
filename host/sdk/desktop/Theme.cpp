/*
 * Sets a dark look in two layers: a palette for the whole application, and a style sheet on the
 * main window, which its child widgets inherit. The palette colours what the sheet leaves to the
 * Fusion style. Some colours stand in both, such as 46719E for highlights and for checked buttons,
 * so they have to change together. The `#Rollup` rules match object names that `Rollup.cpp` sets.
 */
#include "sdk/desktop/Theme.h"

#include <QApplication>
#include <QWidget>

namespace {

/// Spin boxes and check boxes are left to the style and the palette: a style sheet could draw their arrows
/// and ticks only from image files.
constexpr const char* styleSheet = R"(
QWidget { font-size: 11px; }
QPushButton { background: #565656; border: 1px solid #2e2e2e; border-radius: 3px; padding: 4px 5px; outline: 0; }
QPushButton:hover { background: #646464; }
QPushButton:focus { border-color: #7f93a8; }
QPushButton:pressed { background: #383838; }
QPushButton:checked { background: #46719e; color: white; }
QDialog QPushButton { min-width: 64px; }
QGroupBox { border: 1px solid #5a5a5a; border-radius: 3px; margin-top: 7px; padding-top: 6px; }
QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }
QScrollBar { background: #2e2e2e; }
QScrollBar:vertical { width: 10px; }
QScrollBar:horizontal { height: 10px; }
QScrollBar::handle { background: #666666; border-radius: 3px; margin: 2px; min-width: 6px; min-height: 6px; }
QScrollBar::handle:vertical { min-height: 24px; }
QScrollBar::handle:horizontal { min-width: 24px; }
QScrollBar::handle:hover { background: #808080; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
#RollupPages { background: #2e2e2e; }
#RollupPage { background: #444444; border-radius: 3px; }
#RollupTitle { background: #3a3a3a; border: none; border-radius: 3px; font-weight: bold; text-align: left; }
#RollupTitle:hover, #RollupTitle:focus { background: #505050; }
)";

QPalette DarkPalette()
{
    const QColor text(0xE0E0E0);
    const QColor faintText(0x8C8C8C);
    // Qt derives the roles that are not set below, such as the light and dark shades of frames,
    // from these button and window colours.
    QPalette palette(QColor(0x565656), QColor(0x444444));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, text);
        // The call without a group sets the colour for all groups, so the disabled one must come
        // after it.
        palette.setColor(QPalette::Disabled, role, faintText);
    }
    palette.setColor(QPalette::PlaceholderText, faintText);
    palette.setColor(QPalette::Base, QColor(0x2A2A2A));
    palette.setColor(QPalette::AlternateBase, QColor(0x333333));
    palette.setColor(QPalette::Highlight, QColor(0x46719E));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace

void host::ApplyDarkTheme(QWidget& mainWindow)
{
    // Fusion draws its controls from the palette, which native styles may ignore in part.
    QApplication::setStyle("Fusion");
    QApplication::setPalette(DarkPalette());
    mainWindow.setStyleSheet(styleSheet);
}
