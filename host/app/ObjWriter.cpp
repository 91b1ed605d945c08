/*
 * Writes nodes as OBJ text by appending to one string. `FormatObj` hands every node that has a
 * polygon mesh to a single `ObjWriter`, which writes the node's name, its plugin data, its points
 * and then the faces that refer to them. One writer must serve the whole text, because vertex and
 * UV numbers run on from node to node, and the material and smoothing group stay in force until a
 * statement changes them.
 */
#include "app/ObjFile.h"

#include "app/NodeMesh.h"
#include "app/Text.h"

#include <QByteArray>

namespace host {
namespace {

/// The map face of `face`; null where the map is absent or disagrees with the mesh.
const MNMapFace* SoundMapFace(const MNMesh& mesh, int face)
{
    const MNMap* map = mesh.M(objMapChannel);
    if (!map || face >= map->FNum() || map->f[face].Degree() != mesh.f[face].Degree())
        return nullptr;
    // `WriteUsedUVs` uses these values as indices without a further check. One bad corner drops
    // the UVs of the whole face.
    const auto inRange = [&](int uv) { return uv >= 0 && uv < map->VNum(); };
    return std::ranges::all_of(map->f[face].tv, inRange) ? &map->f[face] : nullptr;
}

class ObjWriter
{
public:
    explicit ObjWriter(const Materials& materials) : materialNames(materials.names)
    {
        for (const std::string& library : materials.libraries)
            WriteNamed("mtllib", library);
    }

    void WriteNode(const INode& node, const MNMesh& mesh)
    {
        WriteNamed("o", node.GetName());
        // The reader gives plugin data to the node begun by the last `o`, so these lines must
        // follow the name.
        for (const AppDataChunk& chunk : node.AppDataChunks())
            WriteAppData(chunk);
        for (const MNVert& vertex : mesh.v)
            WritePoint("v", {vertex.p.x, vertex.p.y, vertex.p.z});
        const std::vector<int> uvNumbers = WriteUsedUVs(mesh);
        for (int face = 0; face < mesh.FNum(); ++face) {
            WriteFaceState(mesh.f[face]);
            WriteFace(mesh.f[face], SoundMapFace(mesh, face), uvNumbers);
        }
        // Raised only after the faces, which add their own vertex indices to the count of the
        // nodes before.
        verticesWritten += mesh.VNum();
    }

    std::string Finish() { return std::move(text); }

private:
    void WriteNamed(std::string_view keyword, std::string name)
    {
        // Either would run the name into the next line.
        std::ranges::replace(name, '\n', '_');
        // The reader trims a line before it looks for a continuing backslash, so blanks after the
        // backslash don't hide it. Only the last one changes: `C:\maps\` becomes `C:\maps/`.
        if (Trimmed(name).ends_with('\\'))
            name[name.rfind('\\')] = '/';
        text.append(keyword).append(name.empty() ? "" : " ").append(name) += '\n';
    }

    void WritePoint(std::string_view keyword, std::initializer_list<float> coordinates)
    {
        text += keyword;
        for (const float coordinate : coordinates) {
            if (!std::isfinite(coordinate))
                throw Error("the scene has a number that is not finite");
            AppendNumber(text += ' ', coordinate);
        }
        text += '\n';
    }

    /// Returns the number in the file of each map vertex; 0 for one that is left out.
    std::vector<int> WriteUsedUVs(const MNMesh& mesh)
    {
        const MNMap* map = mesh.M(objMapChannel);
        // Holds marks first and file numbers later. With 4 UVs already written and three map
        // vertices of which the middle one is unused, it goes from 1, 0, 1 to 5, 0, 6.
        std::vector<int> numbers(map ? map->VNum() : 0);
        for (int face = 0; face < mesh.FNum(); ++face)
            if (const MNMapFace* mapFace = SoundMapFace(mesh, face))
                for (const int uv : mapFace->tv)
                    numbers[uv] = 1;

        for (int uv = 0; uv < std::ssize(numbers); ++uv) {
            if (numbers[uv] == 0)
                continue;
            numbers[uv] = ++uvsWritten;
            const UVVert& p = map->v[uv];
            // The reader fills in a missing third coordinate as positive zero, so only that value
            // may be left out. Negative zero compares equal to 0 and needs the sign test to
            // survive bit for bit.
            p.z == 0 && !std::signbit(p.z) ? WritePoint("vt", {p.x, p.y}) : WritePoint("vt", {p.x, p.y, p.z});
        }
        return numbers;
    }

    void WriteFaceState(const MNFace& face)
    {
        // `material` is empty before the first face, so that face always gets here, even with ID
        // 0.
        if (std::exchange(material, face.material) != face.material) {
            const bool isKnown = face.material < materialNames.size();
            // An ID beyond the known names still needs a distinct name: ID 7 becomes `material7`.
            const std::string name =
                isKnown ? materialNames[face.material] : "material" + std::to_string(face.material);
            // Faces before any `usemtl` have the empty name anyway. Once a named material has been
            // written, a bare `usemtl` is needed to return to the empty one.
            if (!name.empty() || anyMaterialNamed)
                WriteNamed("usemtl", name);
            anyMaterialNamed |= !name.empty();
        }
        if (std::exchange(smoothing, face.smGroup) != face.smGroup)
            WriteNamed("s", face.smGroup == 0 ? "off" : std::to_string(face.smGroup));
    }

    void WriteFace(const MNFace& face, const MNMapFace* mapFace, const std::vector<int>& uvNumbers)
    {
        text += 'f';
        for (int corner = 0; corner < face.Degree(); ++corner) {
            // File numbers start at 1 and count through all nodes: after a node of 8 vertices,
            // vertex 0 of the next is 9.
            AppendNumber(text += ' ', verticesWritten + face.vtx[corner] + 1);
            // A face without a sound map face gets bare vertex numbers, for which the reader makes
            // UVs from x and y.
            if (mapFace)
                AppendNumber(text += '/', uvNumbers[mapFace->tv[corner]]);
        }
        text += '\n';
    }

    /// In short pieces, because other programs read lines into buffers of a fixed size.
    void WriteAppData(const AppDataChunk& chunk)
    {
        // A multiple of 3, so a full piece becomes 192 Base64 characters without padding. A chunk
        // of 300 bytes takes lines of 144, 144 and 12.
        constexpr std::uint32_t bytesPerLine = 144;
        const char* bytes = static_cast<const char*>(chunk.data.get());
        std::uint32_t offset = 0;
        // The body runs at least once, so an empty chunk still leaves a line with its IDs.
        do {
            const std::uint32_t count = std::min(bytesPerLine, chunk.length - offset);
            text += objAppDataKeyword;
            for (const std::uint32_t id : {chunk.classID.a, chunk.classID.b, chunk.superClassID, chunk.subID})
                AppendNumber(text += ' ', id);
            text += ' ' + QByteArray(bytes + offset, static_cast<int>(count)).toBase64().toStdString() + '\n';
            offset += count;
        } while (offset < chunk.length);
    }

    const std::vector<std::string>& materialNames;
    std::string text;
    int verticesWritten = 0;
    int uvsWritten = 0;
    // Starts at the reader's own initial value, so leading faces without smoothing need no `s
    // off`.
    std::uint32_t smoothing = 0;
    std::optional<std::uint16_t> material;
    bool anyMaterialNamed = false;
};

} // namespace

std::string FormatObj(const NodeList& nodes, const Materials& materials)
{
    ObjWriter writer(materials);
    for (const auto& node : nodes)
        if (const MNMesh* mesh = MeshOfNode(*node))
            writer.WriteNode(*node, *mesh);
    return writer.Finish();
}

} // namespace host
