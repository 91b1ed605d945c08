#include "app/ObjFile.h"

#include "app/Text.h"
#include "sdk/scene/EditablePoly.h"

#include <QByteArray>

#include <array>
#include <filesystem>
#include <limits>
#include <map>

namespace host {
namespace {

constexpr int none = -1;

/// Removes the first word from `text` and returns it.
std::string_view TakeWord(std::string_view& text)
{
    const auto begin = std::ranges::find_if_not(text, [](char c) { return IsBlank(c); });
    const auto end = std::find_if(begin, text.end(), [](char c) { return IsBlank(c); });
    text = {end, text.end()};
    return {begin, end};
}

std::string_view WithoutComment(std::string_view text)
{
    return text.substr(0, text.find('#'));
}

/// Reads up to three coordinates, of which `required` must be there.
Point3 ParsePoint(std::string_view text, int required)
{
    std::array<float, 3> xyz{};
    for (int i = 0; i < 3; ++i)
        if (const std::string_view word = TakeWord(text); i < required || !word.empty())
            xyz[i] = ToFloat(word);
    return {xyz[0], xyz[1], xyz[2]};
}

std::uint32_t ParseWord32(std::string_view word, std::string_view meaning)
{
    if (const auto value = ToInteger<std::uint32_t>(word))
        return *value;
    throw Error(Quoted(word) + " is not " + std::string(meaning));
}

std::uint32_t ParseSmoothing(std::string_view word)
{
    if (word == "on" || word == "off" || word.empty())
        return word == "on";
    return ParseWord32(word, "a smoothing group");
}

/// The `v` or the `vt` of a whole file, from which each node takes its own.
class PointPool
{
public:
    explicit PointPool(std::string_view pointKind) : kind(pointKind) {}

    void Add(Point3 point)
    {
        points.push_back(point);
        localIndex.push_back(none);
    }

    /// The index from 0 of a point that the file has given so far.
    int Resolve(std::string_view word) const
    {
        const int count = static_cast<int>(points.size());
        const auto index = ToInteger<int>(word);
        if (!index || *index == 0 || *index > count || *index < -count)
            throw Error(std::string(kind) + " index " + Quoted(word) + " is out of range");
        return *index > 0 ? *index - 1 : count + *index;
    }

    /// Returns the points that `indices` use, in file order, and renumbers `indices` to match. Entries that
    /// are `none` stay. The cost follows `indices`, not the pool.
    Tab<Point3> Extract(std::vector<int>& indices)
    {
        std::vector<int> used;
        for (const int index : indices)
            if (index != none && std::exchange(localIndex[index], 0) == none)
                used.push_back(index);
        std::ranges::sort(used);

        Tab<Point3> extracted;
        for (const int index : used) {
            localIndex[index] = extracted.size();
            extracted.push_back(points[index]);
        }
        for (int& index : indices)
            if (index != none)
                index = localIndex[index];
        for (const int index : used)
            localIndex[index] = none;
        return extracted;
    }

private:
    std::string_view kind;
    std::vector<Point3> points;
    /// Scratch space of `Extract`; all `none` between calls.
    std::vector<int> localIndex;
};

struct FaceDraft
{
    int degree;
    std::uint32_t smoothing;
    std::uint16_t material;
};

/// A node as it is being read. The corners of all its faces lie in one run.
struct NodeDraft
{
    std::string name;
    std::vector<FaceDraft> faces{};
    std::vector<int> cornerVertices{};
    std::vector<int> cornerUVs{};
    std::map<std::array<std::uint32_t, 4>, std::string> appData{};
};

/// Gives the corners without `vt` one map vertex for each mesh vertex, at its x and y.
void AddMissingUVs(NodeDraft& draft, const Tab<Point3>& positions, Tab<UVVert>& uvs)
{
    std::vector<int> uvOfVertex(positions.size(), none);
    for (std::size_t corner = 0; corner < draft.cornerUVs.size(); ++corner)
        if (draft.cornerUVs[corner] == none)
            uvOfVertex[draft.cornerVertices[corner]] = 0;
    for (int vertex = 0; vertex < positions.size(); ++vertex) {
        if (uvOfVertex[vertex] != none) {
            uvOfVertex[vertex] = uvs.size();
            uvs.push_back({positions[vertex].x, positions[vertex].y, 0});
        }
    }
    for (std::size_t corner = 0; corner < draft.cornerUVs.size(); ++corner)
        if (draft.cornerUVs[corner] == none)
            draft.cornerUVs[corner] = uvOfVertex[draft.cornerVertices[corner]];
}

MNMesh BuildMesh(const NodeDraft& draft, const Tab<Point3>& positions, Tab<UVVert> uvs)
{
    MNMesh mesh;
    mesh.setNumVerts(positions.size());
    for (int vertex = 0; vertex < positions.size(); ++vertex)
        mesh.v[vertex].p = positions[vertex];
    mesh.setNumFaces(static_cast<int>(draft.faces.size()));

    mesh.InitMap(objMapChannel);
    MNMap& map = *mesh.M(objMapChannel);
    map.v = std::move(uvs);
    map.setNumFaces(mesh.FNum());

    std::size_t corner = 0;
    for (int face = 0; face < mesh.FNum(); ++face) {
        const auto [degree, smoothing, material] = draft.faces[face];
        mesh.f[face].MakePoly(std::span(draft.cornerVertices).subspan(corner, degree));
        mesh.f[face].smGroup = smoothing;
        mesh.f[face].material = material;
        map.f[face].MakePoly(std::span(draft.cornerUVs).subspan(corner, degree));
        corner += degree;
    }
    return mesh;
}

class ObjReader
{
public:
    explicit ObjReader(std::string unnamedNode) : defaultName(std::move(unnamedNode)) {}

    /// Reads a statement without its first word, `keyword`.
    void Read(std::string_view keyword, std::string_view statement)
    {
        if (keyword == "v")
            positions.Add(ParsePoint(statement, 3));
        else if (keyword == "vt")
            uvs.Add(ParsePoint(statement, 1));
        else if (keyword == "f")
            ReadFace(statement);
        else if (keyword == "o")
            StartNode(Trimmed(statement));
        else if (keyword == "s")
            smoothing = ParseSmoothing(Trimmed(statement));
        else if (keyword == "usemtl")
            materialName = Trimmed(statement);
        else if (keyword == "mtllib")
            scene.materials.libraries.emplace_back(Trimmed(statement));
        else if (keyword == objAppDataKeyword)
            ReadAppData(WithoutComment(statement));
    }

    ObjScene Finish()
    {
        FinishNode();
        return std::move(scene);
    }

private:
    NodeDraft& CurrentNode()
    {
        if (!draft)
            StartNode({});
        return *draft;
    }

    void StartNode(std::string_view name)
    {
        FinishNode();
        draft = NodeDraft{name.empty() ? defaultName : std::string(name)};
    }

    void FinishNode()
    {
        if (!draft)
            return;
        const Tab<Point3> nodePositions = positions.Extract(draft->cornerVertices);
        Tab<UVVert> nodeUVs = uvs.Extract(draft->cornerUVs);
        AddMissingUVs(*draft, nodePositions, nodeUVs);
        auto object = std::make_unique<EditablePoly>(BuildMesh(*draft, nodePositions, std::move(nodeUVs)));
        INode& node = *scene.nodes.emplace_back(std::make_shared<INode>(draft->name, std::move(object)));

        for (const auto& [ids, bytes] : draft->appData) {
            AppDataChunk::Block block(MAX_malloc(bytes.size()));
            bytes.copy(static_cast<char*>(block.get()), bytes.size());
            node.AddAppDataChunk({ids[0], ids[1]}, ids[2], ids[3], bytes.size(), std::move(block));
        }
        draft.reset();
    }

    /// A corner is `v`, `v/vt`, `v/vt/vn` or `v//vn`.
    void ReadFace(std::string_view corners)
    {
        NodeDraft& node = CurrentNode();
        int degree = 0;
        for (std::string_view corner = TakeWord(corners); !corner.empty(); corner = TakeWord(corners)) {
            const std::string_view vertex = corner.substr(0, corner.find('/'));
            corner.remove_prefix(std::min(vertex.size() + 1, corner.size()));
            const std::string_view uv = corner.substr(0, corner.find('/'));
            node.cornerVertices.push_back(positions.Resolve(vertex));
            node.cornerUVs.push_back(uv.empty() ? none : uvs.Resolve(uv));
            ++degree;
        }
        if (degree < 3)
            throw Error("a face needs at least three corners");
        node.faces.push_back({degree, smoothing, MaterialID()});
    }

    std::uint16_t MaterialID()
    {
        std::vector<std::string>& names = scene.materials.names;
        const auto [entry, isNew] = materialIDs.try_emplace(materialName, names.size());
        if (entry->second > std::numeric_limits<std::uint16_t>::max())
            throw Error("there are too many materials");
        if (isNew)
            names.push_back(materialName);
        return static_cast<std::uint16_t>(entry->second);
    }

    void ReadAppData(std::string_view text)
    {
        std::array<std::uint32_t, 4> ids{};
        for (std::uint32_t& id : ids)
            id = ParseWord32(TakeWord(text), "an ID of plugin data");
        const auto bytes = QByteArray::fromBase64Encoding(
            QByteArray::fromStdString(std::string(Trimmed(text))), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            throw Error("the plugin data are damaged");
        CurrentNode().appData[ids] += bytes.decoded.toStdString();
    }

    std::string defaultName;
    ObjScene scene;
    PointPool positions{"vertex"};
    PointPool uvs{"texture vertex"};
    std::optional<NodeDraft> draft;
    std::uint32_t smoothing = 0;
    std::string materialName;
    std::map<std::string, std::size_t> materialIDs;
};

/// How the lines of a statement are read, by its first word.
enum class LineKind
{
    data,
    name,
    comment,
};

LineKind KindOf(std::string_view keyword)
{
    if (keyword.starts_with('#'))
        return LineKind::comment;
    return keyword == "o" || keyword == "usemtl" || keyword == "mtllib" ? LineKind::name : LineKind::data;
}

/// What one line gives its statement.
struct LinePiece
{
    std::string_view text;
    bool continued;
};

/// A `#` after the first `keywordSize` characters of `line` starts a comment, which is read as nothing and
/// never continued: it may well end in a Windows path. A name keeps its `#`, so that a saved name reads back
/// as it was, but a name line that holds one is not continued either, as the `#` may have been meant as a
/// comment. A comment line is passed on whole, for the AppData that the reader finds in it.
LinePiece PieceOf(LineKind kind, std::string_view line, std::size_t keywordSize)
{
    const std::string_view code = Trimmed(line.substr(0, line.find('#', keywordSize)));
    const std::string_view text = kind == LineKind::data ? code : line;
    return {text, kind != LineKind::comment && text.ends_with('\\') && text.size() == code.size()};
}

} // namespace

ObjScene ParseObj(std::string_view text, const std::string& path)
{
    ObjReader reader(std::filesystem::path(path).stem());
    std::string joined;
    for (int linesRead = 0; !text.empty();) {
        const int firstLine = ++linesRead;
        const std::string_view line = Trimmed(TakeLine(text));
        std::string_view statement = line;
        std::string_view keyword = TakeWord(statement);
        const LineKind kind = KindOf(keyword);
        if (auto [piece, continued] = PieceOf(kind, line, keyword.size()); continued) {
            joined = piece;
            for (; continued; ++linesRead) {
                joined.back() = ' ';
                const LinePiece next = PieceOf(kind, Trimmed(TakeLine(text)), 0);
                joined += next.text;
                continued = next.continued;
            }
            // The backslash may have ended the first word itself.
            statement = joined;
            keyword = TakeWord(statement);
        } else {
            statement = piece.substr(keyword.size());
        }
        try {
            reader.Read(keyword, statement);
        } catch (const Error& error) {
            throw Error(Located(path, firstLine, error.what()));
        }
    }
    return reader.Finish();
}

} // namespace host
