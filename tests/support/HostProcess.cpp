#include "support/HostProcess.h"

#include "support/VirtualDisplay.h"

#include "app/Text.h"

#include <QProcess>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

namespace {

/// Runs its program under a limit on the size of the files that it writes.
class LimitedProcess : public QProcess
{
public:
    explicit LimitedProcess(std::optional<long> fileSizeLimit) : limit(fileSizeLimit) {}

protected:
    // This runs in the child, between fork and exec.
    void setupChildProcess() override
    {
        // As a shell starts a program: the signal that a write past the limit raises is at its default, which
        // ends the process unless the program itself says otherwise.
        std::signal(SIGXFSZ, SIG_DFL);
        if (!limit)
            return;
        const rlimit bytes{static_cast<rlim_t>(*limit), static_cast<rlim_t>(*limit)};
        setrlimit(RLIMIT_FSIZE, &bytes);
    }

private:
    std::optional<long> limit;
};

} // namespace

std::string ScratchFolder::Path(const std::string& name) const
{
    return folder.filePath(QString::fromStdString(name)).toStdString();
}

std::string ScratchFolder::Write(const std::string& name, const std::string& text) const
{
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
}

std::string ScratchFolder::Read(const std::string& name) const
{
    return host::ReadTextFile(Path(name));
}

HostResult HostProcess::RunScript(const std::string& script, const std::string& scene) const
{
    folder.Write("test.hvx", script);
    std::vector<std::string> arguments{"--batch", "--script", "test.hvx"};
    if (!scene.empty())
        arguments.push_back(scene);
    return Run(arguments);
}

HostResult HostProcess::Run(const std::vector<std::string>& arguments, const std::string& input) const
{
    if (withDisplay && display.empty())
        StartVirtualDisplay();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!withDisplay)
        environment.remove("DISPLAY");
    else if (!display.empty())
        environment.insert("DISPLAY", QString::fromStdString(display));
    for (const auto& [name, value] : variables)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    QStringList words;
    for (const std::string& argument : arguments)
        words.push_back(QString::fromStdString(argument));

    LimitedProcess process(fileSizeLimit);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(folder.Path()));
    process.start(QString::fromStdString(program), words);
    process.write(QByteArray::fromStdString(input));
    process.closeWriteChannel();

    constexpr int patienceMs = 300'000;
    const bool ended = process.waitForFinished(patienceMs) && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}
