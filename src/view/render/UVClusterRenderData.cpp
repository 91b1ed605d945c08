/*
 * Turns the shells of one node into index lists, uploads them beside the UVs, and draws them with
 * the highlights on top. The lists are built on several threads, but all OpenGL calls stay on the
 * calling one. Every index refers to the map's UV array, so one bound position buffer serves all
 * the draws.
 */
#include "view/render/UVClusterRenderData.h"

#include <tbb/parallel_for.h>

namespace {

const Colour faceColour{0.5f, 0.5f, 0.5f, 0.1f};
const Colour edgeColour{0.5f, 0.25f, 0.25f, 0.5f};
const Colour seamColour{1, 0.5f, 0, 0.5f};
const Colour selectedFaceColour{1, 0, 0, 0.25f};
const Colour selectedColour{0, 0.5f, 1, 0.75f};
const Colour hoverColour{1, 1, 0, 0.25f};

constexpr float vertexPixels = 6;
constexpr PerKind<GLenum> primitiveOf{{GL_POINTS, GL_LINES, GL_TRIANGLES}};

} // namespace

UVClusterRenderData::UVClusterRenderData(std::unique_ptr<UVClusterData> clusterData)
    : data(std::move(clusterData))
{
    // The data point back at this object, so it must keep its address for as long as they use it.
    data->renderData = this;
    Upload(Build());
}

UVClusterRenderData::IndexLists UVClusterRenderData::Build() const
{
    Tab<IndexLists> perShell(data->shells.size());
    // Each task fills only its own slot. Joining the slots afterwards in shell order gives the
    // same lists however the threads ran.
    tbb::parallel_for(0, perShell.size(),
                      [&](int i) { perShell[i] = BuildShellIndexBuffers(*data->shells[i]); });

    IndexLists all;
    for (const IndexLists& lists : perShell) {
        all.triangles.Append(lists.triangles);
        all.edges.Append(lists.edges);
        all.seams.Append(lists.seams);
    }
    return all;
}

UVClusterRenderData::IndexLists UVClusterRenderData::BuildShellIndexBuffers(const UVCluster& shell) const
{
    IndexLists lists;
    for (const int face : shell.faces) {
        lists.triangles.Append(data->TrianglesOf(face));
        const IndexList& corners = data->map->f[face].tv;
        for (int corner = 0; corner < corners.size(); ++corner) {
            lists.edges.Append(corners[corner]);
            lists.edges.Append(corners[(corner + 1) % corners.size()]);
        }
    }
    for (const int edge : shell.seamEdges)
        for (const int side : data->EdgeMapUVEdges[edge])
            if (side >= 0)
                lists.seams.Append(std::array{data->uvEdges[side].uvA, data->uvEdges[side].uvB});
    return lists;
}

void UVClusterRenderData::Upload(const IndexLists& lists)
{
    UpdateVertexBuffer();
    triangles = IndexBuffer(lists.triangles);
    edges = IndexBuffer(lists.edges);
    seams = IndexBuffer(lists.seams);
}

void UVClusterRenderData::UpdateVertexBuffer()
{
    // The index buffers stay valid when UVs only move. If UV vertices are added, removed or
    // renumbered, they must be built again as well.
    positions = VertexBuffer(data->map->v);
}

void UVClusterRenderData::Draw(const Frame& frame) const
{
    const auto draw = [&](const IndexBuffer& indices, GLenum primitive, const Colour& colour) {
        frame.colourShader.SetColorVec(colour);
        indices.Draw(primitive);
    };
    positions.Bind();
    draw(triangles, GL_TRIANGLES, faceColour);
    draw(edges, GL_LINES, edgeColour);
    draw(seams, GL_LINES, seamColour);

    // At a level without an element kind, no highlight is drawn.
    if (const SelectionMode mode = SelectionModeAt(GetCOREInterface13()->GetSubObjectLevel())) {
        glPointSize(vertexPixels);
        draw(selected[*mode], primitiveOf[*mode],
             mode == ElementKind::Face ? selectedFaceColour : selectedColour);
        draw(hovered[*mode], primitiveOf[*mode], hoverColour);
    }
}

void UVClusterRenderData::ReadSelectionFromMesh(ElementKind kind)
{
    Selection().ReadFromMesh(kind);
    UploadSelectedBuffer(kind);
}

void UVClusterRenderData::ShowSelection(ElementKind kind)
{
    // The upload reads the display draw list, so the display must be set first.
    Selection().SetDisplay(kind, Selection()[kind].current.uv);
    UploadSelectedBuffer(kind);
}
