#pragma once

#include "engine/render/mesh.h"

namespace dovrask {

/// A baked glTF file: a tree of named nodes, some with a mesh. A scene gives an object its nodes with `model: key`.
struct Model {
    struct Node {
        std::string name;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1};
        bool active = true;
        MeshPtr mesh;
        std::vector<std::string> materials;  // resource keys, one a slot
        std::vector<Node> children;
    };

    static std::shared_ptr<const Model> Find(std::string_view key);

    /// Stands for the object that uses the model.
    Node root;
};

}  // namespace dovrask
