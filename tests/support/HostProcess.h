#pragma once

#include <QTemporaryDir>

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// A folder that is removed, with all in it, at the end of a test.
class ScratchFolder
{
public:
    std::string Path(const std::string& name = {}) const;
    /// Returns the file's path.
    std::string Write(const std::string& name, const std::string& text) const;
    std::string Read(const std::string& name) const;

private:
    QTemporaryDir folder;
};

struct HostResult
{
    /// -1 when the process crashed or did not end.
    int status = -1;
    std::string out;
    std::string err;
};

/// Runs the real `halvex-host`, and so the real module, in a scratch folder.
struct HostProcess
{
    /// Runs `script` from the file "test.hvx" in a batch, on `scene` if there is one.
    HostResult RunScript(const std::string& script, const std::string& scene = {}) const;
    HostResult Run(const std::vector<std::string>& arguments, const std::string& input = {}) const;

    ScratchFolder folder;
    std::string program = HALVEX_HOST_PATH;
    /// Whether the host gets the tests' virtual display, or none.
    bool withDisplay = false;
    /// With `withDisplay`, a display that the host gets in place of the tests' one.
    std::string display = {};
    /// The most bytes that the host may write into a file. A write beyond gets short, as on a full disk.
    std::optional<long> fileSizeLimit = std::nullopt;
    /// Variables that the host gets on top of the tests' own, each with its value.
    std::vector<std::pair<std::string, std::string>> variables = {};
};
