/*
 * Turns a tree of model nodes into a glTF 2.0 scene and saves it as one binary file. WriteGltf
 * hands the root to a Writer, which walks the tree depth first and appends nodes, meshes,
 * materials and vertex data to a single tinygltf model, where they refer to each other by index.
 * The x axis is mirrored on the way, in node positions, in rotations and in meshes alike; all
 * three must agree, or parts come out in the wrong place.
 */
#include "bake/shapes/gltf_writer.h"

#include <tiny_gltf.h>

#include "engine/core/log.h"

namespace dovrask {
namespace {

std::vector<double> Numbers(const Vec3& v) {
    const glm::dvec3 wide(v);
    return {wide.x, wide.y, wide.z};
}

class Writer {
public:
    int AddNode(const ModelNode& source) {
        tinygltf::Node node;
        node.name = source.name;
        node.translation = Numbers(source.position * Vec3(-1, 1, 1));
        // Seen in a mirror across x, a turn about x stays as it is, while turns about y and z run
        // the other way: (0, 0.71, 0, 0.71) becomes (0, -0.71, 0, 0.71).
        node.rotation = Numbers({source.rotation.x, -source.rotation.y, -source.rotation.z});
        node.rotation.push_back(static_cast<double>(source.rotation.w));
        if (!source.active) node.extras = tinygltf::Value(tinygltf::Value::Object{{"inactive", tinygltf::Value(true)}});
        if (!source.solid.IsEmpty()) node.mesh = AddMesh(source);
        // Children go into the list before their parent, which needs their indices: two leaves
        // under a root get 0 and 1, and the root gets 2.
        for (const ModelNode& child : source.children) node.children.push_back(AddNode(child));
        model.nodes.push_back(std::move(node));
        return static_cast<int>(model.nodes.size()) - 1;
    }

    tinygltf::Model model;

private:
    template <class T>
    int AddAccessor(const std::vector<T>& elements, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT) {
        if (model.buffers.empty()) model.buffers.emplace_back();
        std::vector<unsigned char>& buffer = model.buffers[0].data;
        tinygltf::BufferView& view = model.bufferViews.emplace_back();
        view.buffer = 0;
        // The offset has to be taken before the bytes are appended. Elements are copied raw, so T
        // must be tightly packed components of the given type; three elements of 12 bytes make the
        // next view start 36 bytes further on.
        view.byteOffset = buffer.size();
        view.byteLength = elements.size() * sizeof(T);
        const auto* bytes = reinterpret_cast<const unsigned char*>(elements.data());
        buffer.insert(buffer.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor& accessor = model.accessors.emplace_back();
        accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = elements.size();
        return static_cast<int>(model.accessors.size()) - 1;
    }

    int AddMaterial(const std::string& name) {
        const auto found = std::ranges::find(model.materials, name, &tinygltf::Material::name);
        // Taken before the list can grow, which would invalidate the iterator. For a new name it
        // equals the old size, just where the new material lands.
        const auto index = static_cast<int>(found - model.materials.begin());
        if (found == model.materials.end()) model.materials.emplace_back().name = name;
        return index;
    }

    int AddMesh(const ModelNode& source) {
        // Mirroring also turns the triangles to face counter-clockwise in a right-handed space.
        Solid solid;
        solid.Add(source.solid, MirrorX());
        std::vector<Vec3> positions, normals;
        std::vector<Color> colors;
        std::vector<Vec2> uv, uv2;
        for (const Vertex& vertex : solid.vertices) {
            positions.push_back(vertex.position);
            normals.push_back(vertex.normal);
            colors.push_back(vertex.color);
            // glTF has v = 0 at the top edge of an image, so v is turned over: 0.25 becomes 0.75.
            uv.emplace_back(vertex.uv.x, 1 - vertex.uv.y);
            uv2.emplace_back(vertex.uv2.x, 1 - vertex.uv2.y);
        }

        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = AddMaterial(source.material);
        primitive.attributes["POSITION"] = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        // glTF demands these limits for positions. They must be set before the next AddAccessor
        // call, while back() is still the position accessor.
        model.accessors.back().minValues = Numbers(solid.Extent().min);
        model.accessors.back().maxValues = Numbers(solid.Extent().max);
        primitive.attributes["NORMAL"] = AddAccessor(normals, TINYGLTF_TYPE_VEC3);
        primitive.attributes["COLOR_0"] = AddAccessor(colors, TINYGLTF_TYPE_VEC4);
        primitive.attributes["TEXCOORD_0"] = AddAccessor(uv, TINYGLTF_TYPE_VEC2);
        primitive.attributes["TEXCOORD_1"] = AddAccessor(uv2, TINYGLTF_TYPE_VEC2);
        primitive.indices = AddAccessor(solid.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        model.meshes.emplace_back().primitives.push_back(std::move(primitive));
        return static_cast<int>(model.meshes.size()) - 1;
    }
};

}  // namespace

void WriteGltf(const ModelNode& root, const std::filesystem::path& file) {
    Writer writer;
    const int top = writer.AddNode(root);
    writer.model.asset.version = "2.0";
    writer.model.scenes.emplace_back().nodes = {top};
    writer.model.defaultScene = 0;
    // The flags keep images out, embed the buffer, skip pretty printing and choose the binary
    // form. A failure is only logged; the caller gets no sign of it.
    if (!tinygltf::TinyGLTF().WriteGltfSceneToFile(&writer.model, file.string(), false, true, false, true)) {
        Log::Error("{}: cannot be written", file.string());
    }
}

}  // namespace dovrask
