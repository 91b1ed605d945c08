#pragma once

#include "support/MeshBuilders.h"

/// Fails the test unless the edges, the faces and the lists round the vertices all tell the same story.
void ExpectLinked(const MNMesh& mesh);

/// The small meshes, and hostile ones: plain, with dead faces, with a broken map, with huge coordinates.
std::vector<MNMesh> TrialMeshes();

/// Faces over `points`, mapped like the mesh itself.
MNMesh MeshFrom(const std::vector<Point3>& points, const std::vector<std::vector<int>>& faces);

int CountOpenEdges(const MNMesh& mesh);
/// Whether two edges join the same two vertices.
bool RepeatsAnEdge(const MNMesh& mesh);
