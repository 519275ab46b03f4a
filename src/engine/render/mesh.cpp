/*
 * Makes and holds triangle meshes: three shapes are generated here, and the rest come from models
 * by key. Reading or editing the lists first runs any waiting reader, which delivers them through
 * Fill. Fill and Edit raise both revision counters, while SetIndices raises just the overall one.
 * Bounds are worked out again when the vertex counter has moved since the last time, and the
 * card's copy is handed both counters on each request, so a change must go through these methods
 * to be noticed.
 */
#include "engine/render/mesh.h"

#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/render/gl/mesh_buffers.h"

namespace dovrask {
namespace {

/// A unit square facing -z, pushed out along its normal and then turned.
void AddFace(MeshData& mesh, const Quat& rotation, float offset) {
    // The indices go in before the corners, while the size is still the number of the first new
    // vertex.
    mesh.AddQuad(mesh.positions.size());
    for (const Vec2& corner : kQuadCorners) {
        // Doubling, rounding and halving snaps each coordinate to a multiple of one half, which
        // removes the rotation's float error: 0.49999997 becomes 0.5, so the cube's faces meet
        // exactly. This suits quarter turns; at 45 degrees the corners would be moved.
        mesh.positions.push_back(glm::round(rotation * Vec3(corner - 0.5f, -offset) * 2.0f) / 2.0f);
        mesh.normals.push_back(glm::round(rotation * -kForward));
        mesh.uv.push_back(corner);
    }
}

MeshData Quad() {
    MeshData mesh;
    AddFace(mesh, {}, 0);
    return mesh;
}

MeshData Cube() {
    MeshData mesh;
    for (const float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) AddFace(mesh, Euler(0, yaw, 0), 0.5f);
    for (const float pitch : {90.0f, -90.0f}) AddFace(mesh, Euler(pitch, 0, 0), 0.5f);
    return mesh;
}

MeshData Sphere() {
    constexpr std::uint32_t kRings = 8, kSectors = 16;
    MeshData mesh;
    auto& indices = mesh.slots.emplace_back();
    for (std::uint32_t ring = 0; ring <= kRings; ++ring) {
        for (std::uint32_t sector = 0; sector <= kSectors; ++sector) {
            const Vec2 uv = Vec2(sector, ring) / Vec2(kSectors, kRings);
            const Vec3 normal = Euler(90 - 180 * uv.y, -360 * uv.x, 0) * kForward;
            // A ring has 17 vertices, the last in the same place as the first but with u at 1
            // instead of 0, so that the texture closes. Ring 0, sector 0 gives the triangles 0,
            // 17, 18 and 0, 18, 1; the last ring and the last sector start none.
            const std::uint32_t here = mesh.positions.size(), above = here + kSectors + 1;
            if (ring < kRings && sector < kSectors)
                indices.insert(indices.end(), {here, above, above + 1, here, above + 1, here + 1});
            mesh.positions.push_back(normal / 2.0f);
            mesh.normals.push_back(normal);
            mesh.uv.push_back(uv);
        }
    }
    return mesh;
}

// Tries a node before its children, and those before its next sibling. The parent's own name is
// not compared.
MeshPtr FindInNodes(const Model::Node& parent, std::string_view name) {
    for (const Model::Node& node : parent.children) {
        if (node.name == name) return node.mesh;
        if (MeshPtr found = FindInNodes(node, name)) return found;
    }
    return nullptr;
}

}  // namespace

void MeshData::ComputeNormals() {
    normals.assign(positions.size(), {});
    for (const auto& indices : slots) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec3& a = positions[indices[i]];
            // Left unnormalised, the cross product is twice the triangle's area long, so large
            // triangles weigh more in the sum.
            const Vec3 normal = Cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
            for (size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += normal;
        }
    }
    // A vertex in no triangle, or whose sum cancels out, points up, since normalising zero would
    // divide by zero.
    for (Vec3& normal : normals) normal = normal == Vec3(0) ? kUp : glm::normalize(normal);
}

void MeshData::Clear() {
    positions.clear();
    normals.clear();
    tangents.clear();
    colors.clear();
    uv.clear();
    uv2.clear();
    for (auto& indices : slots) indices.clear();
}

void MeshData::AddQuad(std::uint32_t first) {
    if (slots.empty()) slots.emplace_back();
    slots[0].insert(slots[0].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

MeshPtr Mesh::Create(MeshData data) {
    return std::make_shared<Mesh>(std::move(data));
}

MeshPtr Mesh::CreateUnread(std::function<void()> read) {
    MeshPtr mesh = Create(MeshData{});
    // Set after Create, because the constructor's Fill clears any reader.
    mesh->read = std::move(read);
    return mesh;
}

MeshPtr Mesh::Find(std::string_view key) {
    static const StringMap<MeshPtr> builtIn{
        {"quad", Create(Quad())}, {"cube", Create(Cube())}, {"sphere", Create(Sphere())}};
    if (const auto found = builtIn.find(key); found != builtIn.end()) return found->second;

    const size_t colon = key.find(':');
    const auto model = Model::Find(key.substr(0, colon));
    if (!model) return nullptr;
    return colon == key.npos ? model->root.mesh : FindInNodes(model->root, key.substr(colon + 1));
}

Mesh::Mesh(MeshData data) {
    Fill(std::move(data));
}

Mesh::~Mesh() = default;

const MeshData& Mesh::Contents() const {
    ReadIfUnread();
    return data;
}

MeshData& Mesh::Edit() {
    ReadIfUnread();
    // Raised on handing out, not on writing: a write through a reference kept past the next
    // LocalBounds or Buffers call goes unnoticed.
    vertexRevision = ++revision;
    return data;
}

// A mesh is built by adding to lists, which leaves them up to twice as long as they need to be.
void Mesh::Fill(MeshData newData) {
    read = nullptr;
    data = std::move(newData);
    data.positions.shrink_to_fit();
    data.normals.shrink_to_fit();
    data.tangents.shrink_to_fit();
    data.colors.shrink_to_fit();
    data.uv.shrink_to_fit();
    data.uv2.shrink_to_fit();
    for (auto& indices : data.slots) indices.shrink_to_fit();
    vertexRevision = ++revision;
}

// The reader is taken out before it runs, for it fills this mesh too, which lets it go.
void Mesh::ReadIfUnread() const {
    if (read) std::exchange(read, nullptr)();
}

void Mesh::SetIndices(int slot, std::vector<std::uint32_t> indices) {
    ReadIfUnread();
    if (slot >= std::ssize(data.slots)) data.slots.resize(slot + 1);
    data.slots[slot] = std::move(indices);
    ++revision;
}

const Bounds& Mesh::LocalBounds() const {
    ReadIfUnread();
    // Stores the new revision and compares the old one in a single step. Revisions start at 1, so
    // the 0 that SetPadding stores forces the work.
    if (std::exchange(boundsRevision, vertexRevision) != vertexRevision) {
        bounds = {};
        for (const Vec3& position : data.positions) bounds.Add(position);
        bounds = {bounds.min - padding, bounds.max + padding};
    }
    return bounds;
}

void Mesh::SetPadding(float newPadding) {
    padding = newPadding;
    boundsRevision = 0;
}

MeshBuffers& Mesh::Buffers() const {
    ReadIfUnread();
    if (!buffers) buffers = std::make_unique<MeshBuffers>();
    buffers->Refresh(data, vertexRevision, revision);
    return *buffers;
}

void Read(const Data& data, MeshPtr& mesh) {
    ReadResource(data, mesh, "mesh");
}

}  // namespace dovrask
