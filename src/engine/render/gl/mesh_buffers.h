#pragma once

#include "engine/render/gl/gl_name.h"
#include "engine/render/mesh.h"

namespace dovrask {

/// A mesh as the card holds it.
class MeshBuffers {
public:
    /// Gives the attributes that a mesh may lack their values.
    static void SetDefaultAttributes();
    /// Draws a mesh's first slot straight from memory.
    static void DrawStreamed(const MeshData& mesh);

    void Refresh(const MeshData& mesh, std::uint32_t newVertexRevision, std::uint32_t newIndexRevision);
    void Draw(const MeshData& mesh, int slot) const;

private:
    void SendVertices(const MeshData& mesh) const;
    void SendIndices(const MeshData& mesh) const;

    GlName<glDeleteVertexArrays> layout;
    GlName<glDeleteBuffers> vertices;
    GlName<glDeleteBuffers> indices;
    std::uint32_t vertexRevision = 0;
    std::uint32_t indexRevision = 0;
};

}  // namespace dovrask
