/*
 * Turns binary glTF files into trees of nodes, with positions, normals and rotations mirrored in
 * x. Load parses a file and ReadNode builds the tree, giving each mesh that a node uses an unread
 * placeholder. The vertex data come later: when a placeholder is first needed, its callback has
 * Unread parse the file again and fill the model's meshes that are still in use. So the file must
 * stay readable at its path after Load.
 */
#include "engine/assets/model.h"

#include <cstring>

#include <tiny_gltf.h>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

// glTF is right-handed, with counter-clockwise fronts and v = 0 at a picture's top. Mirroring x keeps up and forward.

namespace dovrask {
namespace {

/// The elements of an accessor that holds exactly `T`; none if it holds anything else or overruns its buffer.
template <class T>
std::vector<T> Elements(const tinygltf::Model& file, int index, int componentType) {
    if (index < 0) return {};
    const tinygltf::Accessor& accessor = file.accessors.at(index);
    const int width =
        tinygltf::GetComponentSizeInBytes(accessor.componentType) * tinygltf::GetNumComponentsInType(accessor.type);
    // A Vec3 wants three floats of 4 bytes, 12 in all; an accessor with two components or 16-bit
    // numbers does not match and is refused, not converted.
    if (accessor.componentType != componentType || width != sizeof(T) || accessor.bufferView < 0) return {};

    const tinygltf::BufferView& view = file.bufferViews.at(accessor.bufferView);
    const std::vector<unsigned char>& bytes = file.buffers.at(view.buffer).data;
    const size_t start = view.byteOffset + accessor.byteOffset;
    // A byteStride of 0 stands for packed elements, which follow each other by sizeof(T).
    const size_t stride = std::max(view.byteStride, sizeof(T));
    // The count is tested first, as count - 1 would wrap at 0. The last element needs only its own
    // size: three of 12 bytes with a stride of 32 take 2 * 32 + 12 = 76 bytes.
    if (accessor.count == 0 || start + (accessor.count - 1) * stride + sizeof(T) > bytes.size()) return {};

    std::vector<T> elements(accessor.count);
    for (size_t i = 0; i < elements.size(); ++i) {
        std::memcpy(static_cast<void*>(&elements[i]), &bytes[start + i * stride], sizeof(T));
    }
    return elements;
}

template <class T>
std::vector<T> Attribute(const tinygltf::Model& file, const tinygltf::Primitive& primitive, const char* name) {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return {};
    return Elements<T>(file, found->second, TINYGLTF_COMPONENT_TYPE_FLOAT);
}

std::vector<std::uint32_t> Indices(const tinygltf::Model& file, const tinygltf::Primitive& primitive) {
    // The 16-bit form is tried first. Indices of a width other than 16 or 32 bits, or none at all,
    // give an empty list and so a slot without triangles.
    const auto narrow = Elements<std::uint16_t>(file, primitive.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
    if (!narrow.empty()) return {narrow.begin(), narrow.end()};
    return Elements<std::uint32_t>(file, primitive.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
}

Vec3 Mirrored(const Vec3& v) {
    return {-v.x, v.y, v.z};
}

void AddSlot(const tinygltf::Model& file, const tinygltf::Primitive& primitive, MeshData& mesh) {
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    for (const Vec3& p : Attribute<Vec3>(file, primitive, "POSITION")) mesh.positions.push_back(Mirrored(p));
    for (const Vec3& n : Attribute<Vec3>(file, primitive, "NORMAL")) mesh.normals.push_back(Mirrored(n));
    for (const Vec2& uv : Attribute<Vec2>(file, primitive, "TEXCOORD_0")) mesh.uv.emplace_back(uv.x, 1 - uv.y);
    for (const Vec2& uv : Attribute<Vec2>(file, primitive, "TEXCOORD_1")) mesh.uv2.emplace_back(uv.x, 1 - uv.y);
    for (const Vec4& color : Attribute<Vec4>(file, primitive, "COLOR_0")) mesh.colors.push_back(Color::Of(color));

    const size_t count = mesh.positions.size();
    if (!mesh.normals.empty()) mesh.normals.resize(count, kUp);
    if (!mesh.uv.empty()) mesh.uv.resize(count);
    if (!mesh.uv2.empty()) mesh.uv2.resize(count);
    if (!mesh.colors.empty()) mesh.colors.resize(count, kWhite);

    const std::vector<std::uint32_t> indices = Indices(file, primitive);
    // Added even if no triangle follows, because slots and a node's materials both go one by one
    // with the file's primitives.
    std::vector<std::uint32_t>& slot = mesh.slots.emplace_back();
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Indices count from the primitive's own first vertex, so they are checked against its own
        // number of vertices before first is added. A triangle that points beyond them is dropped
        // whole.
        if (std::max({indices[i], indices[i + 1], indices[i + 2]}) >= count - first) continue;
        // Mirroring x reverses the turn of a triangle's corners, and swapping the last two
        // reverses it again. With first at 10, corners 0, 1, 2 become 10, 12, 11.
        slot.insert(slot.end(), {first + indices[i], first + indices[i + 2], first + indices[i + 1]});
    }
}

MeshData ReadMesh(const tinygltf::Model& file, const tinygltf::Mesh& source) {
    MeshData mesh;
    for (const tinygltf::Primitive& primitive : source.primitives) AddSlot(file, primitive, mesh);
    if (mesh.normals.empty()) mesh.ComputeNormals();
    return mesh;
}

bool Parse(const std::filesystem::path& path, tinygltf::Model& file, std::string& error) {
    std::string warning;
    return tinygltf::TinyGLTF().LoadBinaryFromFile(&file, &error, &warning, path.string());
}

/// The meshes of a model are read from its file when the first of them is needed, all together. Most models are only
/// looked at for their nodes, as those of the planes that a list or a shop describes.
struct Unread {
    ResourceFile resource;
    // Weak, because each mesh's callback holds this Unread: strong pointers would form a ring that
    // is never freed.
    std::vector<std::weak_ptr<Mesh>> meshes;  // by their number in the file

    void ReadAll() const {
        tinygltf::Model file;
        std::string error;
        if (!Parse(resource.path, file, error))
            Log::Error("{}: its meshes could not be read again. {}", resource.source, error);
        for (size_t number = 0; number < meshes.size(); ++number) {
            // Meshes that nobody holds any more are skipped; one whose number the file lacks is
            // filled with empty data.
            if (const MeshPtr mesh = meshes[number].lock())
                mesh->Fill(number < file.meshes.size() ? ReadMesh(file, file.meshes[number]) : MeshData{});
        }
    }
};

Vec3 FirstThree(const std::vector<double>& numbers) {
    return {numbers[0], numbers[1], numbers[2]};
}

Model::Node ReadNode(const tinygltf::Model& file, int index, const std::shared_ptr<Unread>& unread) {
    const tinygltf::Node& source = file.nodes.at(index);
    Model::Node node{.name = source.name, .active = !source.extras.Has("inactive")};
    if (source.translation.size() == 3) node.position = Mirrored(FirstThree(source.translation));
    if (source.scale.size() == 3) node.scale = FirstThree(source.scale);
    if (source.rotation.size() == 4) {
        // The file stores x, y, z, w, while w goes first here. Mirroring x keeps the x part and
        // flips y and z: (0, 0.6, 0) becomes (0, -0.6, 0).
        node.rotation = Quat(static_cast<float>(source.rotation[3]), -Mirrored(FirstThree(source.rotation)));
    }
    if (source.mesh >= 0) {
        for (const tinygltf::Primitive& primitive : file.meshes.at(source.mesh).primitives)
            node.materials.push_back(primitive.material < 0 ? "" : file.materials.at(primitive.material).name);
        // Nodes with the same mesh number share one Mesh, which the nodes own; this entry only
        // lets later nodes find it.
        std::weak_ptr<Mesh>& shared = unread->meshes.at(source.mesh);
        node.mesh = shared.lock();
        if (!node.mesh) shared = node.mesh = Mesh::CreateUnread([unread] { unread->ReadAll(); });
    }
    for (const int child : source.children) node.children.push_back(ReadNode(file, child, unread));
    return node;
}

std::shared_ptr<const Model> Load(const ResourceFile& resource) {
    tinygltf::Model file;
    std::string error;
    if (!Parse(resource.path, file, error) || file.scenes.empty() || file.scenes[0].nodes.size() != 1) {
        Log::Error("{}: not a glTF model with one root. {}", resource.source, error);
        return nullptr;
    }
    const auto unread =
        std::make_shared<Unread>(Unread{resource, std::vector<std::weak_ptr<Mesh>>(file.meshes.size())});
    return std::make_shared<const Model>(Model{ReadNode(file, file.scenes[0].nodes[0], unread)});
}

}  // namespace

std::shared_ptr<const Model> Model::Find(std::string_view key) {
    return LoadOnce<const Model>(eResource::models, key, Load);
}

}  // namespace dovrask
