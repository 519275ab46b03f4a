#include "engine/render/mesh.h"

#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/render/gl/mesh_buffers.h"

namespace dovrask {
namespace {

/// A unit square facing -z, pushed out along its normal and then turned.
void AddFace(MeshData& mesh, const Quat& rotation, float offset) {
    mesh.AddQuad(mesh.positions.size());
    for (const Vec2& corner : kQuadCorners) {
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
            const Vec3 normal = Cross(positions[indices[i + 1]] - a, positions[indices[i + 2]] - a);
            for (size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += normal;
        }
    }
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
    parts.clear();
}

void MeshData::AddQuad(std::uint32_t first) {
    if (slots.empty()) slots.emplace_back();
    slots[0].insert(slots[0].end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

namespace {

/// A slot and the first of a triangle's indices in it.
using Corner = std::pair<int, std::uint32_t>;

/// Where a triangle stands on the ground: the middle of its corners in x and z.
Vec2 Footing(const MeshData& mesh, const Corner& triangle) {
    const auto corners = std::span(mesh.slots[triangle.first]).subspan(triangle.second, 3);
    const Vec3 sum = mesh.positions[corners[0]] + mesh.positions[corners[1]] + mesh.positions[corners[2]];
    return Vec2(sum.x, sum.z) / 3.0f;
}

/// Each square holding no more than `most`, in the order of a walk down the halvings.
void CutSquare(const MeshData& mesh, std::span<Corner> triangles, const Rect& square, size_t most, int depth,
               std::vector<std::span<Corner>>& squares) {
    constexpr int kDeepest = 10;
    if (triangles.size() <= most || depth == kDeepest) {
        if (!triangles.empty()) squares.push_back(triangles);
        return;
    }
    const Vec2 middle = square.Center();
    const auto west = std::stable_partition(triangles.begin(), triangles.end(), [&](const Corner& triangle) {
        return Footing(mesh, triangle).x < middle.x;
    });
    for (const bool east : {false, true}) {
        const auto from = east ? west : triangles.begin(), to = east ? triangles.end() : west;
        const auto south = std::stable_partition(
            from, to, [&](const Corner& triangle) { return Footing(mesh, triangle).y < middle.y; });
        const float left = east ? middle.x : square.min.x, right = east ? square.max.x : middle.x;
        CutSquare(mesh, {from, south}, {{left, square.min.y}, {right, middle.y}}, most, depth + 1, squares);
        CutSquare(mesh, {south, to}, {{left, middle.y}, {right, square.max.y}}, most, depth + 1, squares);
    }
}

template <class T>
void CopyVertex(std::vector<T>& to, const std::vector<T>& from, std::uint32_t vertex, size_t count) {
    if (from.size() >= count) to.push_back(from[vertex]);
}

}  // namespace

void MeshData::CutIntoParts(size_t mostTriangles) {
    std::vector<Corner> triangles;
    Bounds all;
    for (int slot = 0; slot < std::ssize(slots); ++slot) {
        for (std::uint32_t i = 0; i + 2 < slots[slot].size(); i += 3) triangles.emplace_back(slot, i);
    }
    for (const Vec3& position : positions) all.Add(position);
    std::vector<std::span<Corner>> squares;
    CutSquare(*this, triangles, {{all.min.x, all.min.z}, {all.max.x, all.max.z}}, mostTriangles, 0, squares);

    MeshData cut;
    cut.slots.resize(slots.size());
    cut.parts.resize(slots.size());
    std::vector<std::uint32_t> renumbered(positions.size(), UINT32_MAX);
    for (const std::span<Corner> square : squares) {
        for (int slot = 0; slot < std::ssize(slots); ++slot) {
            MeshPart part{.firstIndex = static_cast<std::uint32_t>(cut.slots[slot].size()),
                          .firstVertex = static_cast<std::uint32_t>(cut.positions.size())};
            for (const auto& [from, first] : square) {
                if (from != slot) continue;
                for (std::uint32_t corner = first; corner < first + 3; ++corner) {
                    const std::uint32_t vertex = slots[slot][corner];
                    if (renumbered[vertex] == UINT32_MAX || renumbered[vertex] < part.firstVertex) {
                        renumbered[vertex] = static_cast<std::uint32_t>(cut.positions.size());
                        cut.positions.push_back(positions[vertex]);
                        CopyVertex(cut.normals, normals, vertex, positions.size());
                        CopyVertex(cut.tangents, tangents, vertex, positions.size());
                        CopyVertex(cut.colors, colors, vertex, positions.size());
                        CopyVertex(cut.uv, uv, vertex, positions.size());
                        CopyVertex(cut.uv2, uv2, vertex, positions.size());
                        part.bounds.Add(positions[vertex]);
                    }
                    cut.slots[slot].push_back(renumbered[vertex]);
                }
            }
            part.indexCount = static_cast<std::uint32_t>(cut.slots[slot].size()) - part.firstIndex;
            if (part.indexCount == 0) continue;
            part.lastVertex = static_cast<std::uint32_t>(cut.positions.size()) - 1;
            cut.parts[slot].push_back(part);
        }
    }
    *this = std::move(cut);
}

MeshPtr Mesh::Create(MeshData data) {
    return std::make_shared<Mesh>(std::move(data));
}

MeshPtr Mesh::CreateUnread(std::function<void()> read) {
    MeshPtr mesh = Create(MeshData{});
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
    if (slot < std::ssize(data.parts)) data.parts[slot].clear();
    ++revision;
}

const Bounds& Mesh::LocalBounds() const {
    ReadIfUnread();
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
