#include "app/MainWindow.h"
#include "app/PluginModule.h"
#include "app/Script.h"
#include "app/ScriptFeed.h"
#include "app/Text.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextCodec>

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace host {
namespace {

constexpr const char* moduleName = "KelvaneZell.gup";
constexpr const char* standardInput = "-";

struct Options
{
    bool batch = false;
    std::optional<std::string> script;
    std::optional<std::string> scene;
};

/// Standard error is for the user's errors. Qt's remarks on a bare display, one with no desktop or no
/// window manager, would bury them.
void PrintQtMessage(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message)
{
    if (!message.contains("XDG_RUNTIME_DIR not set") && !message.contains("(SetInputFocus)"))
        std::cerr << message.toStdString() << std::endl;
}

/// Empty when only the help was asked for.
std::optional<Options> ParseCommandLine()
{
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption batch("batch", "Show no main window, and exit when the script ends.");
    const QCommandLineOption script("script", "Run a script; - reads it from standard input.", "FILE");
    QCommandLineParser parser;
    parser.setApplicationDescription("The host that runs the Halvex UV editor.");
    parser.addOptions({help, batch, script});
    parser.addPositionalArgument("SCENE.obj", "The scene to open.", "[SCENE.obj]");

    if (!parser.parse(QCoreApplication::arguments()))
        throw Error("halvex-host: " + parser.errorText().toStdString());
    if (parser.isSet(help)) {
        std::cout << parser.helpText().toStdString();
        return std::nullopt;
    }
    const QStringList scenes = parser.positionalArguments();
    if (scenes.size() > 1 || parser.values(script).size() > 1)
        throw Error("halvex-host: give at most one scene and one script");

    Options options;
    options.batch = parser.isSet(batch);
    if (parser.isSet(script))
        options.script = parser.value(script).toStdString();
    if (!scenes.empty())
        options.scene = scenes.front().toStdString();
    return options;
}

/// Opens the scene, runs the script and the event loop, and returns the exit status. `window` is null in a
/// batch.
int RunJob(const Options& options, Document& document, MainWindow* window)
{
    // Whoever types the lines sees an error and can react; a file would go on blindly, and might then save.
    const bool survivesErrors = window && options.script == standardInput;
    const auto failed = [&](const std::string& message) {
        if (window) {
            window->ReportError(message);
        } else {
            std::cerr << message << std::endl;
            QCoreApplication::exit(EXIT_FAILURE);
        }
        return survivesErrors;
    };
    const auto finished = [&] {
        if (!window)
            QCoreApplication::exit(EXIT_SUCCESS);
    };
    ScriptFeed feed(document, {failed, finished});

    const auto start = [&] {
        if (options.script == standardInput)
            feed.StartStream(STDIN_FILENO, "stdin");
        if (options.scene)
            document.Open(*options.scene);
        if (options.script && options.script != standardInput)
            feed.StartFile(*options.script);
    };
    const auto failure = FailureOf(start);
    if (failure)
        failed(*failure);
    if (!window && (failure || !options.script))
        return failure ? EXIT_FAILURE : EXIT_SUCCESS;
    return QCoreApplication::exec();
}

int Run(bool hasDisplay)
{
    const std::optional<Options> options = ParseCommandLine();
    if (!options)
        return EXIT_SUCCESS;
    if (!hasDisplay && !options->batch)
        throw Error("halvex-host: there is no display; use --batch to run a script without one");

    Document document;
    std::optional<MainWindow> window;
    std::optional<Desktop> desktop;
    if (hasDisplay) {
        QApplication::setQuitOnLastWindowClosed(false);
        desktop.emplace(window.emplace(document));
    }
    SetDialogsInteractive(!options->batch);

    const PluginModule module(QCoreApplication::applicationDirPath().toStdString() + '/' + moduleName);
    if (!options->batch)
        window->show();
    return RunJob(*options, document, options->batch ? nullptr : &*window);
}

} // namespace
} // namespace host

#ifdef __SANITIZE_ADDRESS__
/// Keeps every library loaded. Otherwise the OpenGL driver goes with the display, and what its globals point
/// to is reported as leaked by a module that no suppression can name.
extern "C" int dlclose(void* /*library*/) noexcept
{
    return 0;
}
#endif

int main(int argc, char** argv)
{
    // A write past the file-size limit would end the host, and the unsaved scene with it. Ignored, the signal
    // leaves the write short, and the save reports why and keeps the old file.
    std::signal(SIGXFSZ, SIG_IGN);
    // File names are passed on as UTF-8 whatever the locale, and plugins' views are X11 windows.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    qputenv("QT_QPA_PLATFORM", "xcb");
    qInstallMessageHandler(host::PrintQtMessage);
    // The connection that finds the display stays open until Qt has its own: a server that resets when its
    // last client leaves would otherwise reset as it closes, and drop Qt's connection, which ends the host.
    std::shared_ptr<void> finder = host::HoldDisplay();
    const bool hasDisplay = finder != nullptr;
    // Without a display at the start there is no desktop to hold a window. One that comes up later must stay
    // out of reach, or a plugin would open its windows on it and end the host.
    if (!hasDisplay)
        qunsetenv("DISPLAY");
    const std::unique_ptr<QCoreApplication> application =
        hasDisplay ? std::make_unique<QApplication>(argc, argv)
                   : std::make_unique<QCoreApplication>(argc, argv);
    finder.reset();

    int status = EXIT_FAILURE;
    if (const auto failure = host::FailureOf([&] { status = host::Run(hasDisplay); }))
        std::cerr << *failure << std::endl;
    return status;
}
