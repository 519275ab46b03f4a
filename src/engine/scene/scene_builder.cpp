/*
 * Builds trees of objects from parsed data in two steps. The first makes the objects and
 * components: `Apply` lays a template under a node, then the node's own entries, children and
 * edits, and recurses through them. Component fields and layers are only gathered on the way, in
 * maps that belong to one builder. `ReadAllFields` then walks the finished tree and reads them, so
 * it has to come last. A scene still needs `Launch` to come into play, whereas a template stays
 * marked as one.
 */
#include "engine/scene/scene_builder.h"

#include <unordered_set>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/life_cycle.h"

namespace dovrask {
namespace {

std::unordered_set<const ResourceFile*> usedAsBase;

bool IsOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::ranges::find(keys, key) != keys.end();
}

bool NamesComponent(std::string_view key) {
    return !key.empty() && key[0] >= 'A' && key[0] <= 'Z';
}

bool IsWanted(const Data& node, const Parameters& names) {
    const Data *needs = node.Find("if"), *unless = node.Find("unless");
    return (!needs || IsYes(names.Expand(*needs))) && (!unless || !IsYes(names.Expand(*unless)));
}

Data Number(int value, const Data& place) {
    return {.kind = Data::eKind::text, .text = std::to_string(value), .source = place.source};
}

}  // namespace

Object& SceneBuilder::BuildScene(const Data& objects) {
    SceneBuilder builder;
    Object& holder = NewObject(nullptr);
    builder.AddChildren(holder, objects, Parameters());
    builder.ReadAllFields(holder);
    return holder;
}

void SceneBuilder::BuildTemplate(const ResourceFile& file, Object*& made) {
    SceneBuilder builder;
    Object& root = NewObject(nullptr);
    made = &root;
    root.source = Resources::Parsed(file).source;
    builder.ApplyTemplate(root, file, {}, root.source);
    builder.ReadAllFields(root);
}

void SceneBuilder::Launch(Object& holder) {
    holder.Visit([](Object& object) { object.inTemplate = false; }, eSearch::includeInactive);
    // The roots are taken from the holder before it is deleted, and refreshed once all of them are
    // linked.
    const std::vector<Object*> roots = std::exchange(holder.children, {});
    for (Object* root : roots) root->Link(nullptr);
    LifeCycle::Delete(holder);
    LifeCycle::Refresh(roots);
}

bool SceneBuilder::WasUsedAsBase(const ResourceFile& file) {
    return usedAsBase.contains(&file);
}

Object& SceneBuilder::NewObject(Object* parent) {
    Object& object = *new Object;
    object.inTemplate = true;
    if (parent) object.Link(parent);
    return object;
}

void SceneBuilder::AddChildren(Object& parent, const Data& list, const Parameters& names) {
    if (!list.IsList() && !list.IsNothing()) return list.Fail("expected a list of objects");
    for (const Data& node : list.items) {
        const Data* repeat = node.Find("repeat");
        if (!repeat) {
            AddChild(parent, node, names);
            continue;
        }
        // A number gives that many copies, a list one for each item: `repeat: 3` sets `i` to 0, 1
        // and 2, and only a list sets `item`. Zero makes none. `AddChild` checks `if` and `unless`
        // with these names, so a round can be left out by its index.
        const Data rounds = names.Expand(*repeat);
        const int count = rounds.IsList() ? static_cast<int>(rounds.items.size()) : rounds.As<int>();
        for (int i = 0; i < count; ++i) {
            Parameters round(&names);
            round.Set("i", Number(i, rounds));
            if (rounds.IsList()) round.Set("item", rounds.items[i]);
            AddChild(parent, node, round);
        }
    }
}

void SceneBuilder::AddChild(Object& parent, const Data& node, const Parameters& names) {
    if (!IsWanted(node, names)) return;
    Object& child = NewObject(&parent);
    child.source = node.source;
    Apply(child, node, names);
    // Checked last, since the name may come from the template.
    if (child.name.empty()) node.Fail("an object needs a name");
}

// What comes later overrides what came before, hence the order: template, own entries as the file
// lists them, children, edits. Edits follow the children so that their paths can reach both the
// template's objects and those that this node adds.
void SceneBuilder::Apply(Object& object, const Data& node, const Parameters& names) {
    if (!node.IsMap()) return node.Fail("expected an object");

    if (const Data from = names.Expand(node["from"]); !from.IsNothing()) {
        if (const ResourceFile* file = Resources::Find(eResource::templates, from.text)) {
            usedAsBase.insert(file);
            ApplyTemplate(object, *file, names.Expand(node["with"], &object), node.source);
        } else {
            from.Fail(fmt::format("unknown template '{}'", from.text));
        }
    } else if (const Data* arguments = node.Find("with")) {
        arguments->Fail("'with' needs a 'from'");
    }

    for (const Data& entry : node.items) {
        if (NamesComponent(entry.key)) {
            if (IsWanted(entry, names)) ApplyComponent(object, names.Expand(entry, &object));
        } else if (!IsOneOf(entry.key, {"from", "with", "params", "repeat", "if", "unless", "children", "edit"})) {
            ApplyProperty(object, names.Expand(entry));
        }
    }
    AddChildren(object, node["children"], names);
    ApplyEdits(object, node["edit"], names);
}

void SceneBuilder::ApplyTemplate(Object& object, const ResourceFile& file, const Data& arguments,
                                 const SourceLine& user) {
    // The stack holds the templates being applied right now, so one that leads back to itself,
    // even through a child, is caught, while using it twice side by side is fine.
    if (std::ranges::count(openTemplates, &file)) return user.Fail(fmt::format("{} contains itself", file.key));
    const Data& node = Resources::Parsed(file);

    for (const Data& argument : arguments.items) {
        if (!node["params"].Find(argument.key))
            user.Fail(fmt::format("{} has no parameter '{}'", file.key, argument.key));
    }
    Parameters names;
    for (const Data& parameter : node["params"].items) {
        const Data& given = arguments[parameter.key];
        if (given.IsNothing() && parameter.text == "required") {
            user.Fail(fmt::format("{} needs the parameter '{}'", file.key, parameter.key));
        }
        // A parameter given as nothing counts as not given. Defaults are expanded with the
        // parameters set so far, so one may build on another that stands above it. The user's own
        // names are not passed in, only the arguments.
        names.Set(parameter.key, given.IsNothing() ? names.Expand(parameter, &object) : given);
    }

    openTemplates.push_back(&file);
    Apply(object, node, names);
    openTemplates.pop_back();
    // A template `props/crate` without a name of its own calls its object `crate`, in place of any
    // name from the template beneath it. The user's `name` is applied after this and wins.
    if (!node.Find("name")) object.name = Split(file.key, '/').back();
}

void SceneBuilder::ApplyProperty(Object& object, const Data& property) {
    Transform& placement = object.placement;
    const std::string& key = property.key;
    if (!IsOneOf(key, {"name", "tag", "active", "layer", "at", "rotation", "scale", "model"})) {
        return property.Fail(fmt::format("unknown key '{}'", key));
    }
    // A key without a value keeps what the template has set.
    if (property.IsNothing()) return;

    if (key == "name") Read(property, object.name);
    if (key == "tag") Read(property, object.tag);
    if (key == "active") object.activeSelf = IsYes(property);
    // Kept aside, because objects without a layer take their parent's, which a later edit may
    // still change.
    if (key == "layer") layers[&object] = ReadLayer(property);
    if (key == "at") placement.SetLocalPosition(property.As(placement.LocalPosition()));
    if (key == "rotation") placement.SetLocalAngles(property.As<Vec3>());
    if (key == "scale") placement.SetLocalScale(property.As(Vec3(1)));
    if (key == "model") {
        const auto model = Model::Find(property.text);
        if (!model) return property.Fail(fmt::format("unknown model '{}'", property.text));
        ApplyModel(object, model->root, property);
    }
}

void SceneBuilder::ApplyModel(Object& object, const Model::Node& node, const Data& key) {
    if (node.mesh) {
        std::vector<MaterialPtr> materials;
        for (const std::string& name : node.materials) {
            materials.push_back(Material::Find(name));
            if (!materials.back()) key.Fail(fmt::format("{} uses the unknown material '{}'", key.text, name));
        }
        MeshRenderer* renderer = object.Get<MeshRenderer>();
        if (!renderer) renderer = &object.Add<MeshRenderer>();
        renderer->SetMesh(node.mesh);
        renderer->SetMaterials(std::move(materials));
    }
    for (const Model::Node& part : node.children) {
        // Name and placement are taken from the parts only; the root node leaves those of the
        // object alone.
        Object& child = NewObject(&object);
        child.name = part.name;
        child.source = key.source;
        child.activeSelf = part.active;
        child.placement.SetLocalPosition(part.position);
        child.placement.SetLocalRotation(part.rotation);
        child.placement.SetLocalScale(part.scale);
        ApplyModel(child, part, key);
    }
}

void SceneBuilder::ApplyComponent(Object& object, const Data& entry) {
    const Type* type = Type::Find(entry.key);
    if (!type || !type->create) return entry.Fail(fmt::format("unknown component type '{}'", entry.key));

    // A list attaches a new component for each item. A map sets fields on the one already there,
    // so that a node can change what its template gave.
    if (entry.IsList()) {
        for (const Data& given : entry.items) {
            if (IsWanted(given, Parameters())) SetFields(object.Attach(*type), given);
        }
        return;
    }
    const auto present = std::ranges::find(object.components, type, [](const auto& c) { return c->description; });
    SetFields(present == object.components.end() ? object.Attach(*type) : **present, entry);
}

void SceneBuilder::SetFields(Component& component, const Data& given) {
    if (!given.IsMap() && !given.IsNothing()) return given.Fail("expected a map of fields");
    for (const Data& field : given.items) {
        if (field.key == "enabled") {
            component.enabled = field.IsNothing() ? component.enabled : IsYes(field);
        } else if (!IsOneOf(field.key, {"if", "unless"})) {
            Data& all = fields[&component];
            // The last value given wins, but nothing does not erase an earlier one: 5 from the
            // template and 8 from the node make 8, while 5 and then nothing leave 5.
            if (!field.IsNothing() || !all.Find(field.key)) all.Set(field);
        }
    }
}

void SceneBuilder::ApplyEdits(Object& object, const Data& edits, const Parameters& names) {
    for (const Data& edit : edits.items) {
        if (!IsWanted(edit, names)) continue;
        // The key is a path from the object, and the part goes through `Apply` like any node, so
        // an edit can add components and children too.
        if (Object* part = object.Find(edit.key)) {
            Apply(*part, edit, names);
        } else {
            edit.Fail(fmt::format("no object at '{}' to edit", edit.key));
        }
    }
}

void SceneBuilder::ReadAllFields(Object& tree) {
    const auto ownLayer = layers.find(&tree);
    // Parents come before their children, so a parent's layer is settled when a child takes it
    // over: under layer 3, a child that names none gets 3. A root that names none gets 0.
    tree.layer = ownLayer != layers.end() ? ownLayer->second : tree.parent ? tree.parent->layer : 0;

    for (const auto& component : tree.components) {
        const auto given = fields.find(component.get());
        if (given != fields.end()) component->type().ReadFields(component.get(), given->second);
    }
    for (Object* child : tree.children) ReadAllFields(*child);
}

}  // namespace dovrask
