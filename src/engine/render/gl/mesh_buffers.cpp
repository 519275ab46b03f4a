/*
 * Keeps a mesh on the card as one vertex buffer, one index buffer and a vertex array that
 * remembers how they are read, or draws it straight from memory. Refresh has to come before Draw:
 * it makes the names and resends only the half whose revision changed. Draw then picks one slot
 * out of the shared index buffer. Both ways of drawing use the same attribute list and locations.
 */
#include "engine/render/gl/mesh_buffers.h"

#include <span>

namespace dovrask {
namespace {

struct Attribute {
    std::span<const std::byte> bytes;
    int floats = 0;
};

/// In the order of their locations in a shader. A list that is too short counts as absent.
std::array<Attribute, 6> AttributesOf(const MeshData& mesh) {
    const auto of = [&]<class T>(const std::vector<T>& values) {
        const size_t count = values.size() < mesh.positions.size() ? 0 : mesh.positions.size();
        return Attribute{std::as_bytes(std::span(values.data(), count)), sizeof(T) / sizeof(float)};
    };
    return {of(mesh.positions), of(mesh.normals), of(mesh.tangents), of(mesh.colors), of(mesh.uv), of(mesh.uv2)};
}

void Point(GLuint location, const Attribute& attribute, const void* start) {
    // With its array off, a location reads the constant from SetDefaultAttributes, or zeros for
    // the two uv sets, which that leaves alone.
    if (attribute.bytes.empty()) return glDisableVertexAttribArray(location);
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, attribute.floats, GL_FLOAT, GL_FALSE, 0, start);
}

const void* InBuffer(size_t offset) {
    return reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace

void MeshBuffers::SetDefaultAttributes() {
    glVertexAttrib3f(1, 0, 1, 0);
    glVertexAttrib4f(2, 1, 0, 0, 1);
    glVertexAttrib4f(3, 1, 1, 1, 1);
}

void MeshBuffers::DrawStreamed(const MeshData& mesh) {
    // With no vertex array and no buffer bound, the pointers given below are read as addresses in
    // memory rather than as offsets.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLuint location = 0;
    for (const Attribute& attribute : AttributesOf(mesh)) Point(location++, attribute, attribute.bytes.data());
    glDrawRangeElements(GL_TRIANGLES, 0, mesh.positions.size() - 1, std::ssize(mesh.slots[0]), GL_UNSIGNED_INT,
                        mesh.slots[0].data());
}

void MeshBuffers::Refresh(const MeshData& mesh, std::uint32_t newVertexRevision, std::uint32_t newIndexRevision) {
    // New names hold nothing, so both revisions return to 0, which stands for nothing sent. A
    // caller's revision of 0 would therefore send nothing.
    if (!layout) {
        layout.Generate(glGenVertexArrays);
        vertices.Generate(glGenBuffers);
        indices.Generate(glGenBuffers);
        vertexRevision = indexRevision = 0;
    }
    if (std::exchange(vertexRevision, newVertexRevision) != newVertexRevision) SendVertices(mesh);
    if (std::exchange(indexRevision, newIndexRevision) != newIndexRevision) SendIndices(mesh);
}

void MeshBuffers::SendVertices(const MeshData& mesh) const {
    const auto attributes = AttributesOf(mesh);
    GLsizeiptr size = 0;
    for (const Attribute& attribute : attributes) size += std::ssize(attribute.bytes);

    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBufferData(GL_ARRAY_BUFFER, size, nullptr, GL_STATIC_DRAW);
    GLintptr offset = 0;
    // Attributes lie one after another, not interleaved. Four vertices with only positions and uv
    // take 48 + 32 bytes, with uv at offset 48; an absent attribute takes no room.
    for (GLuint location = 0; const Attribute& attribute : attributes) {
        glBufferSubData(GL_ARRAY_BUFFER, offset, std::ssize(attribute.bytes), attribute.bytes.data());
        Point(location++, attribute, InBuffer(offset));
        offset += std::ssize(attribute.bytes);
    }
}

void MeshBuffers::SendIndices(const MeshData& mesh) const {
    GLsizeiptr size = 0;
    for (const auto& slot : mesh.slots) size += std::ssize(std::as_bytes(std::span(slot)));

    // The index buffer's binding belongs to the bound vertex array, so that comes first; otherwise
    // another one would be changed.
    glBindVertexArray(layout);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, size, nullptr, GL_STATIC_DRAW);
    GLintptr offset = 0;
    for (const auto& slot : mesh.slots) {
        const auto bytes = std::as_bytes(std::span(slot));
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, offset, std::ssize(bytes), bytes.data());
        offset += std::ssize(bytes);
    }
}

void MeshBuffers::Draw(const MeshData& mesh, int slot) const {
    // Slots lie end to end in the index buffer: after slots of 6 and 12 indices, slot 2 starts at
    // index 18, byte 72.
    size_t first = 0;
    for (int earlier = 0; earlier < slot; ++earlier) first += mesh.slots[earlier].size();
    glBindVertexArray(layout);
    glDrawRangeElements(GL_TRIANGLES, 0, mesh.positions.size() - 1, std::ssize(mesh.slots[slot]), GL_UNSIGNED_INT,
                        InBuffer(first * sizeof(std::uint32_t)));
}

}  // namespace dovrask
