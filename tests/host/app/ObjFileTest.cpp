/*
 * Tests that OBJ text becomes the right nodes and materials, that bad text is refused with a line
 * number, and that a scene saved and opened again is the same. FactsOf and BytesOf turn a node's
 * faces and a data chunk into plain values to compare, and ExpectSurvivesSaving uses both around a
 * trip through FormatObj and ParseObj. Several tests share the sample `twoNodes`, so a change to
 * it shifts the numbers they expect. Most work on text in memory; the test of failed opens and
 * saves goes through Document and real files.
 */
#include "app/ObjFile.h"

#include "host/app/Mutate.h"
#include "support/HostProcess.h"
#include "support/SceneTest.h"

#include "app/Document.h"
#include "app/Script.h"
#include "sdk/scene/EditablePoly.h"

#include <QDir>

#include <bit>

using namespace host;
using namespace testing;

namespace {

// Counted from 1, the first face uses points 2 to 5 and UVs 1, 3 and 4, so the point 9 9 9 and the
// UV 7 7 belong to no face. The comment in the second line ends in a backslash that must not
// swallow the point below it: with four points left, the index 5 would be out of range. The second
// node's faces reach back to points given before its `o` line, and the last line has no line end.
constexpr std::string_view twoNodes = "mtllib my props.mtl\r\n"
                                      "# from C:\\models\\\r\n"
                                      "v 9 9 9\r\n"
                                      "v 0 0 0\r\nv +1 0 1e-60\r\nv 1 1 0 # a corner\r\nv 0 1 0 1 0 0\r\n"
                                      "vt 0.5 0.5\r\nvt 7 7\r\nvt 0.5 0.5 0.25\r\nvt 0.125\r\n"
                                      "vn 0 0 1\r\ng skipped\r\n"
                                      "f 5/4/1 2/1/1 \\\r\n  3/3/1 4/1/1\r\n"
                                      "o second one\r\n"
                                      "#halvex-appdata 1 2 3 4 AAEC\r\n"
                                      "usemtl unused\r\nusemtl wood\r\ns 4294967295\r\n"
                                      "f -1//1 -2//1 -3/-1\r\n"
                                      "usemtl\r\ns off\r\n"
                                      "f 3 4 5";

/// A face with all that a file says about it, the floats as their bits.
using FaceFacts = std::vector<std::uint32_t>;

/// Map vertices are numbered by first use, so that only their sharing counts.
std::vector<FaceFacts> FactsOf(INode& node)
{
    const MNMesh& mesh = MeshOf(node);
    std::map<int, int> uvNumbers;
    std::vector<FaceFacts> faces;
    for (int face = 0; face < mesh.FNum(); ++face) {
        // Two numbers for the face and eight for each corner: a face of four corners gives 2 + 4 *
        // 8 = 34.
        FaceFacts& facts = faces.emplace_back(FaceFacts{mesh.f[face].smGroup, mesh.f[face].material});
        for (int corner = 0; corner < mesh.f[face].Degree(); ++corner) {
            const int vertex = mesh.f[face].vtx[corner];
            const int uv = MapOf(node).f[face].tv[corner];
            facts.push_back(vertex);
            // try_emplace keeps the number a map vertex already has and otherwise gives it the
            // count so far, so 2, 0, 1, 0 become 0, 1, 2, 1.
            facts.push_back(uvNumbers.try_emplace(uv, uvNumbers.size()).first->second);
            // As bits, a NaN equals itself and -0 differs from 0; compared as floats, neither
            // would hold.
            for (const Point3 p : {mesh.P(vertex), MapOf(node).v[uv]})
                for (const float coordinate : {p.x, p.y, p.z})
                    facts.push_back(std::bit_cast<std::uint32_t>(coordinate));
        }
    }
    return faces;
}

std::string BytesOf(const AppDataChunk* chunk)
{
    // The length is passed on because the data may hold null bytes. An empty chunk gives an empty
    // string, which still differs from a chunk that is not there.
    return chunk ? std::string(static_cast<const char*>(chunk->data.get()), chunk->length) : "no chunk";
}

// Compares faces and the chunks that `scene` has. Names, material names and chunks that appear
// only after reopening are not looked at, so a test that cares must check them itself.
void ExpectSurvivesSaving(const ObjScene& scene)
{
    const ObjScene reopened = ParseObj(FormatObj(scene.nodes, scene.materials), "saved.obj");
    // Ends this function on a difference, as the loop indexes both lists with the same `i`.
    ASSERT_EQ(reopened.nodes.size(), scene.nodes.size());
    for (std::size_t i = 0; i < scene.nodes.size(); ++i) {
        EXPECT_EQ(FactsOf(*reopened.nodes[i]), FactsOf(*scene.nodes[i]));
        for (const AppDataChunk& chunk : scene.nodes[i]->AppDataChunks())
            EXPECT_EQ(
                BytesOf(reopened.nodes[i]->GetAppDataChunk(chunk.classID, chunk.superClassID, chunk.subID)),
                BytesOf(&chunk));
    }
}

using ObjFileTest = SceneTest;

TEST_F(ObjFileTest, EachNodeKeepsWhatItsFacesUseInFileOrder)
{
    const auto [nodes, materials] = ParseObj(twoNodes, "models/first.obj");
    ASSERT_EQ(nodes.size(), 2u);
    // A material gets its number when a face first uses it: the first face comes before any
    // `usemtl` and takes 0 with an empty name, `wood` gets 1, and `unused` is replaced before any
    // face and gets none.
    EXPECT_EQ(materials, (Materials{{"my props.mtl"}, {"", "wood"}}));

    INode& first = *nodes[0];
    EXPECT_EQ(first.GetName(), "first");
    // Points keep the file's order, not that of first use: 2, 3, 4, 5 become 0, 1, 2, 3, so the
    // corners 5, 2, 3, 4 read 3, 0, 1, 2.
    EXPECT_THAT(MeshOf(first).f[0].vtx, ElementsAre(3, 0, 1, 2));
    // 1e-60 is too small for a float and becomes 0 instead of being refused.
    EXPECT_EQ(MeshOf(first).P(1), Point3(1, 0, 0));
    EXPECT_THAT(MapOf(first).v,
                ElementsAre(UVVert(0.5, 0.5, 0), UVVert(0.5, 0.5, 0.25), UVVert(0.125, 0, 0)));
    EXPECT_THAT(MapOf(first).f[0].tv, ElementsAre(2, 0, 1, 0));

    INode& second = *nodes[1];
    EXPECT_EQ(second.GetName(), "second one");
    // The length is spelled out because the first byte is null, where a C string would end.
    EXPECT_EQ(BytesOf(second.GetAppDataChunk({1, 2}, 3, 4)), std::string("\0\1\2", 3));
    // -1, -2 and -3 count back from the fifth point to points 5, 4 and 3, which are numbered 2, 1
    // and 0 here.
    EXPECT_THAT(MeshOf(second).f[0].vtx, ElementsAre(2, 1, 0));
    EXPECT_THAT(MeshOf(second).f,
                ElementsAre(Field(&MNFace::smGroup, 0xFFFFFFFF), Field(&MNFace::smGroup, 0)));
    EXPECT_THAT(MeshOf(second).f, ElementsAre(Field(&MNFace::material, 1), Field(&MNFace::material, 0)));
    // A corner without a UV gets a map vertex at its point's position, after the UVs from the
    // file. Both faces share the ones for points 4 and 5.
    EXPECT_THAT(MapOf(second).v,
                ElementsAre(UVVert(0.125, 0, 0), UVVert(1, 0, 0), UVVert(1, 1, 0), UVVert(0, 1, 0)));
    EXPECT_THAT(MapOf(second).f[0].tv, ElementsAre(3, 2, 0));
    EXPECT_THAT(MapOf(second).f[1].tv, ElementsAre(1, 2, 3));

    // The edges, which the viewport draws, are there as soon as the file is read. The second node's faces
    // are one triangle both ways round, and share all three.
    EXPECT_EQ(MeshOf(first).ENum(), 4);
    EXPECT_EQ(MeshOf(second).ENum(), 3);
}

TEST_F(ObjFileTest, BadInputIsRefusedWithItsLine)
{
    // There are three points and no UVs before each of these lines, so 4 and -4 are the first
    // indices past either end. 1e39 is beyond the largest float, about 3.4e38, and 4294967296 is
    // one more than 32 bits hold.
    const std::pair<std::string, std::string> cases[] = {
        {"f 1 2 4", "vertex index \"4\" is out of range"},
        {"f 0 1 2", "vertex index \"0\" is out of range"},
        {"f 1 2 \\\n-4", "vertex index \"-4\" is out of range"},
        {"f 1/1 2/1 3/1", "texture vertex index \"1\" is out of range"},
        {"f 1 2", "a face needs at least three corners"},
        {"v 1 2", "a number is missing"},
        {"v 1 2 3,5", "\"3,5\" is not a number"},
        {"v 1 nan 3", "\"nan\" is not a finite number"},
        {"vt 1e39 0", "\"1e39\" is not a finite number"},
        {"s 4294967296", "\"4294967296\" is not a smoothing group"},
        {"#halvex-appdata 1 2 3 4 !", "the plugin data are damaged"},
    };
    for (const auto& [line, message] : cases) {
        const std::string text = "v 0 0 0\nv 1 \\\n0 0\nv 0 1 0\n" + line;
        EXPECT_EQ(FailureOf([&] { ParseObj(text, "bad.obj"); }), "bad.obj:5: " + message);
    }
    // Counted back, the first point is the last that a face can reach.
    EXPECT_THAT(MeshOf(*ParseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1", "good.obj").nodes[0]).f[0].vtx,
                ElementsAre(0, 1, 2));
}

TEST_F(ObjFileTest, ACommentIsReadAsNothingAndNeverContinuedThoughNamesKeepIt)
{
    using Name = std::string (*)(const ObjScene&);
    struct Case
    {
        /// The comment goes where the last `#` is.
        std::string_view statement;
        /// What must be read in its place.
        std::string_view read;
        /// For a name, which keeps the comment so that a saved name reads back as it was.
        Name name = nullptr;
    };
    // Every statement that is read, a comment line, two that are skipped, and comments after continued lines
    // and after a backslash that continues its line.
    const Case cases[] = {
        {"v 0.5 0.25 2#", "v 0.5 0.25 2"},
        {"v\\\n0.5 0.25 2#", "v 0.5 0.25 2"},
        {"vt 0.25 0.5#", "vt 0.25 0.5"},
        {"f 1/1 2/2 3/1#", "f 1/1 2/2 3/1"},
        {"f 1/1 \\\n2/2 \\\n3/1#", "f 1/1 2/2 3/1"},
        {"f 1/1 2/2 \\#\n3/1", "f 1/1 2/2 3/1"},
        {"s 2#", "s 2"},
        {"#halvex-appdata 1 2 3 4 AAEC#", "#halvex-appdata 1 2 3 4 AAEC"},
        {"#", ""},
        {"vn 0 0 1#", ""},
        {"g group#", ""},
        {"o crate#", "o crate", [](const ObjScene& file) { return file.nodes.back()->GetName(); }},
        {"usemtl wood#", "usemtl wood", [](const ObjScene& file) { return file.materials.names.back(); }},
        {"mtllib props.mtl#", "mtllib props.mtl",
         [](const ObjScene& file) { return file.materials.libraries.back(); }},
    };
    // The line after the statement changes the face if it is lost.
    const auto open = [](std::string_view statement) -> std::optional<ObjScene> {
        // The face counts back so that a lost line shows. After a statement that adds nothing it
        // uses points 4, 3 and 2; if a comment's backslash swallowed `v 1 1 0`, it would use 3, 2
        // and 1. A point or UV that the statement adds is used as well, as -2.
        const std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\n" + std::string(statement) +
                                 "\nv 1 1 0\nvt 1 1\nf -1/-1 -2/-2 -3/-3\n";
        ObjScene file;
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and the caller skips the case.
        if (const auto failure = FailureOf([&] { file = ParseObj(text, "c.obj"); })) {
            ADD_FAILURE() << *failure;
            return std::nullopt;
        }
        return file;
    };
    // All that a file gives but its names.
    const auto contents = [](const ObjScene& file) {
        std::vector<std::pair<std::vector<FaceFacts>, std::string>> nodes;
        for (const auto& node : file.nodes)
            nodes.emplace_back(FactsOf(*node), BytesOf(node->GetAppDataChunk({1, 2}, 3, 4)));
        return nodes;
    };
    // The last ends in a backslash, which must not run it into the next line.
    for (const std::string_view comment : {" # a note", "#a note", " # from C:\\models\\"}) {
        for (const auto& [statement, read, name] : cases) {
            std::string commented(statement);
            // Only the last `#` gives way, so the one that begins `#halvex-appdata` stays.
            commented.replace(commented.rfind('#'), 1, comment);
            SCOPED_TRACE(commented);
            const auto opened = open(commented);
            const auto uncommented = open(read);
            if (!opened || !uncommented)
                continue;
            EXPECT_EQ(contents(*opened), contents(*uncommented));
            if (name) {
                // For `o crate` and the first comment the expected name is `crate # a note`.
                EXPECT_EQ(name(*opened), std::string(read.substr(read.find(' ') + 1)) + std::string(comment));
            }
        }
    }
}

TEST_F(ObjFileTest, MaterialsRunUpToTheLastNumberAFaceCanHoldAndNoFurther)
{
    // The faces' material numbers are 16 bits.
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    // Each material has a face, since one that no face uses would take no number. The numbers 0 to
    // 65535 are then all in use.
    for (int material = 0; material <= 65535; ++material)
        text += "usemtl m" + std::to_string(material) + "\nf 1 2 3\n";
    const ObjScene full = ParseObj(text, "full.obj");
    EXPECT_EQ(MeshOf(*full.nodes[0]).f.back().material, 65535);
    EXPECT_EQ(full.materials.names.back(), "m65535");

    text += "usemtl one too many\nf 1 2 3\n";
    EXPECT_EQ(FailureOf([&] { ParseObj(text, "over.obj"); }),
              "over.obj:131077: there are too many materials");
}

TEST_F(ObjFileTest, SavingKeepsEveryBitThoughMapVerticesAreLeftUnused)
{
    ObjScene opened = ParseObj(twoNodes, "first.obj");
    MNMap& map = MapOf(*opened.nodes[0]);
    // These values are lost by careless printing: a third needs nine digits, 1e-42 is below the
    // normal range of a float, and -0 has a sign to keep.
    std::ranges::replace(map.f[0].tv, 1, map.NewVert({1 / 3.0f, 1e-42f, -0.0f}));
    // No corner uses this map vertex any more, so its NaN, which could not be read back, must not
    // reach the file.
    map.v[1].x = NAN;

    constexpr int length = 1000;
    AppDataChunk::Block block(MAX_malloc(length));
    std::generate_n(static_cast<char*>(block.get()), length, std::mt19937());
    // The block's ownership passes to the node. 1000 bytes do not divide by three, so the encoded
    // text ends in padding; the chunk after it tries a length of zero.
    opened.nodes[0]->AddAppDataChunk({0x7A866025, 0x97251D84}, 1, 1, length, std::move(block));
    opened.nodes[0]->AddAppDataChunk({5, 6}, 1, 1, 0, AppDataChunk::Block(MAX_malloc(0)));

    ExpectSurvivesSaving(opened);
    const std::string saved = FormatObj(opened.nodes, opened.materials);
    EXPECT_THAT(saved.substr(0, saved.find("\nf ")), Not(HasSubstr("usemtl")))
        << "a face of no material needs no line for it";
    const ObjScene reopened = ParseObj(saved, "other.obj");
    EXPECT_EQ(reopened.materials, opened.materials);
    // The name came from the first file's path and must now come from the saved text, or it would
    // be `other`.
    EXPECT_EQ(reopened.nodes[0]->GetName(), "first");
}

TEST_F(ObjFileTest, ANameThatWouldRunIntoTheNextLineIsSavedOnItsOwn)
{
    const NodeList nodes{
        std::make_shared<INode>("two\nlines\\", std::make_unique<EditablePoly>(Grid(1, 1).Build()))};
    const ObjScene reopened = ParseObj(FormatObj(nodes, {{"my\nprops.mtl"}, {"wood\nstain"}}), "saved.obj");
    ASSERT_EQ(reopened.nodes.size(), 1u);
    EXPECT_EQ(reopened.nodes[0]->GetName(), "two_lines/");
    EXPECT_EQ(reopened.materials, (Materials{{"my_props.mtl"}, {"wood_stain"}}));
}

TEST_F(ObjFileTest, EachAppDataChunkIsFoundByAllThreeOfItsIDs)
{
    // Chunks that differ in the class, the super class or the sub ID alone.
    const ObjScene opened = ParseObj("o n\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
                                     "#halvex-appdata 9 2 3 4 Ag==\n#halvex-appdata 1 9 3 4 Aw==\n"
                                     "#halvex-appdata 1 2 9 4 BA==\n#halvex-appdata 1 2 3 9 BQ==\n"
                                     "#halvex-appdata 1 2 3 4 AQ==\nf 1 2 3",
                                     "chunks.obj");
    // The chunk with the IDs 1 2 3 4 stands last in the file, so a search from the front that
    // ignored one ID would stop at another chunk.
    INode& node = *opened.nodes[0];
    EXPECT_EQ(BytesOf(node.GetAppDataChunk({1, 2}, 3, 4)), "\x01");
    EXPECT_EQ(BytesOf(node.GetAppDataChunk({9, 2}, 3, 4)), "\x02");
    EXPECT_EQ(BytesOf(node.GetAppDataChunk({1, 9}, 3, 4)), "\x03");
    EXPECT_EQ(BytesOf(node.GetAppDataChunk({1, 2}, 9, 4)), "\x04");
    EXPECT_EQ(BytesOf(node.GetAppDataChunk({1, 2}, 3, 9)), "\x05");
    EXPECT_EQ(BytesOf(node.GetAppDataChunk({1, 2}, 3, 5)), "no chunk");
}

TEST_F(ObjFileTest, FacesWithoutASoundMapFaceAreSavedWithoutUVs)
{
    const auto node = [](const std::string& name, const std::function<void(MNMesh&)>& spoil) {
        MNMesh mesh = Grid(2, 1).Build();
        spoil(mesh);
        return std::make_shared<INode>(name, std::make_unique<EditablePoly>(std::move(mesh)));
    };
    const NodeList nodes = {
        node("no map", [](MNMesh& mesh) { mesh.ClearMap(objMapChannel); }),
        node("short map", [](MNMesh& mesh) { mesh.M(objMapChannel)->f.resize(1); }),
        node("short face", [](MNMesh& mesh) { mesh.M(objMapChannel)->f[1].tv.resize(3); }),
        node("index past the end",
             [](MNMesh& mesh) { mesh.M(objMapChannel)->f[1].tv[0] = mesh.M(objMapChannel)->VNum(); }),
    };
    const std::string vertices = "v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nv 1 1 0\nv 2 1 0\n";
    const std::string uvs = "vt 0 0\nvt 0.5 0\nvt 0 0.5\nvt 0.5 0.5\n";
    // Indices run on through the file: each node adds six points, and each of the last three adds
    // four UVs, so the last node begins at 19/9. Only the UVs of the sound first face are written.
    // A material without a name is saved as `material0`, and later nodes of the same material do
    // not repeat the line.
    EXPECT_EQ(FormatObj(nodes, {}),
              "o no map\n" + vertices + "usemtl material0\nf 1 2 5 4\nf 2 3 6 5\n" + "o short map\n" +
                  vertices + uvs + "f 7/1 8/2 11/4 10/3\nf 8 9 12 11\n" + "o short face\n" + vertices + uvs +
                  "f 13/5 14/6 17/8 16/7\nf 14 15 18 17\n" + "o index past the end\n" + vertices + uvs +
                  "f 19/9 20/10 23/12 22/11\nf 20 21 24 23\n");
}

TEST_F(ObjFileTest, AFailedOpenOrSaveLosesNothing)
{
    const ScratchFolder folder;
    // The text follows a UTF-8 byte order mark, which must not spoil its first statement; the
    // `mtllib` line in the final save shows that it was read.
    const std::string good = folder.Write("good.obj", "\xEF\xBB\xBF" + std::string(twoNodes));
    Document document;
    document.Open(good);
    const NodeList nodes = scene.Nodes();
    // Set so that a failed open or save that clears the mark is noticed.
    scene.SetSaveRequiredFlag(true);

    EXPECT_THROW(document.Open(folder.Path("missing.obj")), std::runtime_error);
    EXPECT_THROW(document.Open(folder.Path()), std::runtime_error);
    EXPECT_THROW(document.Open(folder.Write("bad.obj", "o a\nf 1 2 3")), std::runtime_error);
    EXPECT_THROW(document.Save(folder.Path("no/folder.obj")), std::runtime_error);
    // Qt would write this one under another name.
    EXPECT_THROW(document.Save(folder.Path() + "/not\xFFUTF-8.obj"), std::runtime_error);
    // `nodes` shares its nodes with the scene, so this changes what is saved. Unlike the unused
    // NaN in the test above, this map vertex belongs to a face, and the save must fail and leave
    // the old file whole.
    MapOf(*nodes[1]).v[0].x = INFINITY;
    EXPECT_THROW(document.Save(good), std::runtime_error);

    // Compares pointers: the scene must hold the very same nodes, not equal ones.
    EXPECT_EQ(scene.Nodes(), nodes);
    EXPECT_EQ(document.Path(), good);
    EXPECT_TRUE(scene.IsSaveRequired());
    EXPECT_EQ(folder.Read("good.obj"), twoNodes);
    EXPECT_THAT(QDir(QString::fromStdString(folder.Path())).entryList(QDir::Files),
                ElementsAre("bad.obj", "good.obj"));

    MapOf(*nodes[1]).v[0].x = 0;
    document.Save(good);
    EXPECT_FALSE(scene.IsSaveRequired());
    EXPECT_THAT(folder.Read("good.obj"), StartsWith("mtllib my props.mtl\no good\n"));
}

TEST_F(ObjFileTest, MutatedFilesGiveAnErrorOrASceneThatSurvivesSaving)
{
    // The fixed seed makes each run try the same texts.
    std::mt19937 random(1);
    int accepted = 0;
    for (int round = 0; round < 5000 && !HasFailure(); ++round) {
        const std::string text = Mutated(std::string(twoNodes), random);
        SCOPED_TRACE(text);
        ObjScene opened;
        if (const auto failure = FailureOf([&] { opened = ParseObj(text, "a.obj"); })) {
            EXPECT_THAT(*failure, AllOf(StartsWith("a.obj:"), Not(HasSubstr("\n"))));
        } else {
            ExpectSurvivesSaving(opened);
            ++accepted;
        }
    }
    // Without this, a reader that refused nearly everything would pass, as only accepted texts are
    // saved and reopened.
    EXPECT_GT(accepted, 1000);
}

} // namespace
