#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/fwd.h"

namespace dovrask {

class MeshBuffers;

/// The unit square, clockwise from its bottom left.
inline constexpr std::array<Vec2, 4> kQuadCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

/// Triangles over a list of vertices. Clockwise faces the viewer. All but the positions may be left empty.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec4> tangents;
    std::vector<Color> colors;
    std::vector<Vec2> uv;
    std::vector<Vec2> uv2;
    /// Three indices a triangle, one list for each material.
    std::vector<std::vector<std::uint32_t>> slots;

    /// Smooth over shared vertices; triangles without area add nothing.
    void ComputeNormals();
    /// Empties it, keeping its memory and the number of its slots.
    void Clear();
    /// Two triangles in the first slot, over four vertices that run clockwise from `first`.
    void AddQuad(std::uint32_t first);
};

/// Geometry that can be drawn or cast against. It stays readable, and is sent to the card when first drawn.
class Mesh {
public:
    static MeshPtr Create(MeshData data);
    /// One whose lists are left unread until something needs them, and then given by `read` through `Fill`. A reader
    /// may fill several meshes at once.
    static MeshPtr CreateUnread(std::function<void()> read);
    /// "quad" (1 x 1, facing -z), "cube", "sphere" (both 1 across), a model's root mesh, or "Model/Key:node".
    static MeshPtr Find(std::string_view key);

    explicit Mesh(MeshData data);
    ~Mesh();

    const MeshData& Contents() const;
    /// For changing it in place; call again for each later change.
    MeshData& Edit();
    void SetIndices(int slot, std::vector<std::uint32_t> indices);
    /// Grows with every change.
    std::uint32_t Revision() const { return revision; }

    const Bounds& LocalBounds() const;
    /// Widens the bounds, for a mesh whose shader moves its vertices.
    void SetPadding(float newPadding);

    /// For the engine: its copy on the card.
    MeshBuffers& Buffers() const;
    /// For a reader: the lists, in place of any unread.
    void Fill(MeshData newData);

private:
    void ReadIfUnread() const;

    MeshData data;
    mutable std::function<void()> read;
    std::uint32_t revision = 1;
    std::uint32_t vertexRevision = 1;
    float padding = 0;
    mutable Bounds bounds;
    mutable std::uint32_t boundsRevision = 0;
    mutable std::unique_ptr<MeshBuffers> buffers;
};

}  // namespace dovrask
