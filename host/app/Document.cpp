#include "app/Document.h"

#include "app/Text.h"

#include <QSaveFile>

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
    QSaveFile out(name);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), std::ssize(text)) < 0 || !out.commit())
        throw Error(file + ": cannot be written: " + out.errorString().toStdString());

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
