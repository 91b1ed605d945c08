#pragma once

#include "model/UVClusterData.h"
#include "model/UVClusterSelectionData.h"
#include "view/render/HalvexDrawable.h"

/// One node in the view: its cluster data, and their copy on the GPU. The view window's context must be
/// current throughout. The selection calls are for editable data only.
class UVClusterRenderData final : public HalvexDrawable
{
public:
    /// Uploads the UVs and the shells, with nothing highlighted.
    explicit UVClusterRenderData(std::unique_ptr<UVClusterData> clusterData);

    UVClusterData& Data() const { return *data; }
    UVClusterSelectionData& Selection() const { return *data->selection; }

    /// Faces, edges and seams, then the selection and the hover highlight of the host's current level.
    void Draw(const Frame& frame) const override;
    /// Uploads the map's UVs again.
    void UpdateVertexBuffer();

    /// Takes the selection from the mesh, with every side of each element, and shows it.
    void ReadSelectionFromMesh(ElementKind kind);
    /// Shows the current UV-level selection.
    void ShowSelection(ElementKind kind);
    /// These replace a highlight by the selection state's draw list.
    void UploadSelectedBuffer(ElementKind kind)
    {
        selected[kind] = IndexBuffer(Selection()[kind].displayDrawList);
    }
    void UploadHoverBuffer(ElementKind kind) { hovered[kind] = IndexBuffer(Selection()[kind].hoverDrawList); }

    void ReadVertexSelectionFromMesh() { ReadSelectionFromMesh(ElementKind::Vertex); }
    void ReadEdgeSelectionFromMesh() { ReadSelectionFromMesh(ElementKind::Edge); }
    void ReadFaceSelectionFromMesh() { ReadSelectionFromMesh(ElementKind::Face); }
    void ShowUVVertexSelection() { ShowSelection(ElementKind::Vertex); }
    void ShowUVEdgeSelection() { ShowSelection(ElementKind::Edge); }
    void ShowFaceSelection() { ShowSelection(ElementKind::Face); }
    void UploadSelectedVertexBuffer() { UploadSelectedBuffer(ElementKind::Vertex); }
    void UploadSelectedEdgeBuffer() { UploadSelectedBuffer(ElementKind::Edge); }
    void UploadSelectedFaceBuffer() { UploadSelectedBuffer(ElementKind::Face); }
    void UploadHoverVertexBuffer() { UploadHoverBuffer(ElementKind::Vertex); }
    void UploadHoverEdgeBuffer() { UploadHoverBuffer(ElementKind::Edge); }
    void UploadHoverFaceBuffer() { UploadHoverBuffer(ElementKind::Face); }

private:
    /// The draw indices of a shell, or of all of them.
    struct IndexLists
    {
        Buffer triangles;
        Buffer edges;
        Buffer seams;
    };

    IndexLists Build() const;
    IndexLists BuildShellIndexBuffers(const UVCluster& shell) const;
    void Upload(const IndexLists& lists);

    std::unique_ptr<UVClusterData> data;
    VertexBuffer positions;
    /// All shells share these, so that a frame costs the same few calls however many there are.
    IndexBuffer triangles;
    IndexBuffer edges;
    IndexBuffer seams;
    PerKind<IndexBuffer> selected;
    PerKind<IndexBuffer> hovered;
};
