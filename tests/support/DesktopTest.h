#pragma once

#include "support/SceneTest.h"
#include "support/VirtualDisplay.h"

#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dialogs.h"

#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

/// Lets the host settle again and again until `condition` holds; false when it does not within `bound`.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds bound = std::chrono::minutes(1));

/// While it lives, answers each modal dialog that comes up with the next of its answers. It fails a test that
/// brings more dialogs than answers, and closes them, or fewer.
class DialogAnswers
{
public:
    using Answer = std::function<void(QWidget& dialog)>;

    explicit DialogAnswers(std::vector<Answer> answers);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

private:
    std::vector<Answer> left;
    /// The dialog whose answer is under way.
    QWidget* answering = nullptr;
    QTimer poll;
    QTimer nested;
};

/// Chooses `file` in a file dialog, or cancels it when `file` is empty.
DialogAnswers::Answer ChooseFile(const std::string& file);

/// Presses `button` in a message box.
DialogAnswers::Answer PressButton(QMessageBox::StandardButton button);

/// Keeps what a message box shows in `shown`, as "TITLE: TEXT", and closes it.
DialogAnswers::Answer ReadAndClose(std::string& shown);

/// Let a failed comparison of Qt's text show the text, quoted.
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QStringList& texts, std::ostream* out);

/// A scene test with a desktop on a private display. The main window is plain, and not shown.
class DesktopTest : public SceneTest
{
private:
    struct Application
    {
        Application() { StartApplication(); }
    } application;

protected:
    ~DesktopTest() override;

    QWidget mainWindow;
    host::Desktop desktop{mainWindow};
};
