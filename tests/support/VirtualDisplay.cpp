/*
 * Runs Xvfb as a child process and points this process, and then Qt, at it. The child reports its
 * display number through a pipe, and the constructor blocks on that pipe, so a finished
 * constructor means a usable name. The display has to be in the environment before the
 * `QApplication` is built, which fixes the order in `StartApplication`.
 */
#include "support/VirtualDisplay.h"

#include <QApplication>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

[[noreturn]] void BecomeServer(const VirtualServer::Options& options, const std::string& numberPipe)
{
    // The setting survives `execvp`, so the server gets SIGTERM even if the parent dies without
    // running a destructor.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A test runner waits for everything that holds the test's output open.
    const int nowhere = open("/dev/null", O_RDWR);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        dup2(nowhere, stream);
    std::vector<const char*> arguments{"Xvfb"};
    if (!options.name.empty())
        arguments.push_back(options.name.c_str());
    for (const char* argument :
         {"-displayfd", numberPipe.c_str(), "-screen", "0", "1600x1000x24", "-dpi", "96", "-nolisten", "tcp"})
        arguments.push_back(argument);
    if (!options.resets)
        arguments.push_back("-noreset");
    if (!options.withOpenGL)
        arguments.insert(arguments.end(), {"-extension", "GLX"});
    arguments.push_back(nullptr);
    execvp("Xvfb", const_cast<char* const*>(arguments.data()));
    // Leaves without running the exit handlers copied from the parent. The pipe closes with the
    // child, which the parent sees as a missing number.
    _exit(EXIT_FAILURE);
}

bool IsHeld(int number)
{
    const std::string digits = std::to_string(number);
    return std::filesystem::exists("/tmp/.X" + digits + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + digits);
}

} // namespace

VirtualServer::VirtualServer(const Options& options)
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::runtime_error("cannot make a pipe for Xvfb");
    process = fork();
    if (process == 0)
        BecomeServer(options, std::to_string(ends[1]));
    // While the parent held its own write end, a server that failed to start would never give end
    // of file, and the read below would hang.
    close(ends[1]);

    // The server writes its number once it takes connections.
    name.push_back(':');
    for (char digit = 0; read(ends[0], &digit, 1) == 1 && digit != '\n';)
        name += digit;
    close(ends[0]);
    if (name == ":")
        throw std::runtime_error("cannot start Xvfb");
}

VirtualServer::~VirtualServer()
{
    kill(process, SIGTERM);
    // A stopped server would not act on SIGTERM until continued, and `waitpid` would block.
    kill(process, SIGCONT);
    waitpid(process, nullptr, 0);
}

std::string UnusedDisplayName()
{
    constexpr int lowest = 500;
    constexpr int range = 400;
    // Processes start at different places: process id 1234 tries 534 first and wraps round to 533
    // last.
    const int start = static_cast<int>(getpid() % range);
    for (int step = 0; step < range; ++step)
        if (const int number = lowest + (start + step) % range; !IsHeld(number))
            return std::string(1, ':') + std::to_string(number);
    throw std::runtime_error("every display number is held");
}

void StartVirtualDisplay()
{
    // Never destroyed: the server ends with the process, after Qt's last word to it.
    static const auto* server = new VirtualServer({});
    setenv("DISPLAY", server->Name().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void StartApplication()
{
    StartVirtualDisplay();
    // `QApplication` keeps referring to `argc` and `argv`, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "halvex-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: by the time statics are, Qt has torn down parts of itself that the destructor needs.
    [[maybe_unused]] static const auto* application = new QApplication(argc, argv);
}
