#include "app/Document.h"

#include "app/Text.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace host {

void Document::Open(const std::string& file)
{
    Replace(ParseObj(ReadTextFile(file), file), file, NOTIFY_FILE_POST_OPEN);
}

void Document::Save(const std::string& file)
{
    if (file.empty())
        throw Error("a file name is missing");
    const QString name = QString::fromStdString(file);
    // Qt would write to a name of its own, and the file asked for would not be there.
    if (name.toStdString() != file)
        throw Error(file + ": cannot be written: the name is not UTF-8");
    const std::string text = FormatObj(GetScene().Nodes(), materials);
    const auto fail = [&](const std::string& why) { return Error(file + ": cannot be written: " + why); };
    // Unbuffered, all of the text goes through the one write below, whose count is checked: on a full disk it
    // falls short without an error of Qt's, and the errno of the call that wrote no more says why.
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw fail(out.errorString().toStdString());
    if (out.write(text.data(), std::ssize(text)) != std::ssize(text)) {
        const int cause = errno;
        throw fail(out.error() != QFileDevice::NoError ? out.errorString().toStdString()
                                                       : std::strerror(cause));
    }
    // Only the commit puts the new file in place of the old one; without it the destructor drops the new one.
    if (!out.commit())
        throw fail(out.errorString().toStdString());

    path = file;
    GetScene().SetSaveRequiredFlag(false);
    GetScene().ForceCompleteRedraw();
}

void Document::Replace(ObjScene scene, const std::string& file, NotifyCode reason)
{
    path = file;
    materials = std::move(scene.materials);
    GetScene().Replace(std::move(scene.nodes), reason);
}

} // namespace host
