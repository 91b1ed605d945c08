#include "support/VirtualDisplay.h"

#include <QApplication>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void BecomeServer(const char* numberPipe)
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A test runner waits for everything that holds the test's output open.
    const int nowhere = open("/dev/null", O_RDWR);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(nowhere, stream);
    execlp("Xvfb", "Xvfb", "-displayfd", numberPipe, "-screen", "0", "1600x1000x24", "-dpi", "96",
           "-nolisten", "tcp", "-noreset", nullptr);
    _exit(EXIT_FAILURE);
}

/// Returns the name of the display. The server writes its number once it takes connections.
std::string StartServer()
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    const std::string numberPipe = std::to_string(ends[1]);
    if (fork() == 0)
        BecomeServer(numberPipe.c_str());
    close(ends[1]);

    std::string name(1, ':');
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        name += digit;
    close(ends[0]);
    if (name == ":")
        throw std::runtime_error("cannot start Xvfb");
    return name;
}

} // namespace

void StartVirtualDisplay()
{
    static const std::string display = StartServer();
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void StartApplication()
{
    StartVirtualDisplay();
    static int argc = 1;
    static char name[] = "halvex-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: by the time statics are, Qt has torn down parts of itself that the destructor needs.
    [[maybe_unused]] static const auto* application = new QApplication(argc, argv);
}
