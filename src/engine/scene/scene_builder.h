#pragma once

#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "engine/scene/parameters.h"

namespace dovrask {

/// Turns scene and template files into objects, which are out of play and have run no hooks. The whole tree is made
/// first and the fields are read afterwards, so that a reference may point anywhere in it.
class SceneBuilder {
public:
    /// A nameless object whose children are the scene's roots.
    static Object& BuildScene(const Data& objects);
    /// `made` is set before any field is read, so that templates may refer to one another.
    static void BuildTemplate(const ResourceFile& file, Object*& made);

    /// Brings the roots of a built scene into play, and frees their holder.
    static void Launch(Object& holder);

    /// Whether anything built so far started `from` this template.
    static bool WasUsedAsBase(const ResourceFile& file);

private:
    static Object& NewObject(Object* parent);

    void AddChildren(Object& parent, const Data& list, const Parameters& names);
    void AddChild(Object& parent, const Data& node, const Parameters& names);
    void Apply(Object& object, const Data& node, const Parameters& names);
    void ApplyTemplate(Object& object, const ResourceFile& file, const Data& arguments, const SourceLine& user);
    void ApplyProperty(Object& object, const Data& property);
    void ApplyModel(Object& object, const Model::Node& node, const Data& key);
    void ApplyComponent(Object& object, const Data& entry);
    void ApplyEdits(Object& object, const Data& edits, const Parameters& names);
    void SetFields(Component& component, const Data& given);
    void ReadAllFields(Object& tree);

    std::unordered_map<const Component*, Data> fields;
    std::vector<const ResourceFile*> openTemplates;
    std::unordered_map<const Object*, int> layers;  // of the objects that name one
};

}  // namespace dovrask
