#pragma once

#include "app/ObjFile.h"

namespace host {

/// The file behind the open scene. A call that fails throws an `Error` and leaves the scene and the file as
/// they were.
class Document
{
public:
    void New() { Replace({}, "", NOTIFY_SYSTEM_POST_NEW); }
    void Reset() { Replace({}, "", NOTIFY_SYSTEM_POST_RESET); }
    void Open(const std::string& file);
    /// Replaces `file` only once the new one is whole.
    void Save(const std::string& file);

    /// The file last opened or saved; empty for a new scene.
    const std::string& Path() const { return path; }

private:
    void Replace(ObjScene scene, const std::string& file, NotifyCode reason);

    std::string path;
    Materials materials;
};

} // namespace host
