/*
 * Builds, copies, moves and messages the objects of the scene tree. A change edits the links,
 * flags or components first and then calls LifeCycle::Refresh to bring hooks and active flags into
 * line. A copy is built apart from the scene, has its inner references redirected, and only then
 * is linked and placed. Messages are matched by name against the methods that a component's type
 * lists.
 */
#include "engine/scene/object.h"

#include "engine/scene/life_cycle.h"
#include "engine/scene/references.h"

namespace dovrask {
namespace {

const Type::Method* MethodOf(const Component& component, std::string_view name) {
    const auto& methods = component.type().methods;
    const auto found = std::ranges::find(methods, name, &Type::Method::name);
    return found == methods.end() ? nullptr : &*found;
}

}  // namespace

Object& Object::Create(std::string_view name, Object* parent) {
    Object& object = *new Object;
    object.name = name;
    object.layer = parent ? parent->layer : 0;
    object.Link(parent);
    LifeCycle::Refresh(object);
    return object;
}

// Runs no hooks and leaves the copy inactive, with its fields as they came from the original. The
// pairs noted on the way let Copy redirect them once the tree is complete.
Object& Object::CloneTree(Object* newParent, Redirection& redirection) const {
    Object& copy = *new Object;
    redirection.Pair(*this, copy);
    copy.name = name;
    copy.tag = tag;
    copy.source = source;
    copy.layer = layer;
    copy.activeSelf = activeSelf;
    copy.placement.localPosition = placement.localPosition;
    copy.placement.localRotation = placement.localRotation;
    copy.placement.localScale = placement.localScale;
    if (newParent) copy.Link(newParent);

    for (const auto& component : components) {
        if (component->doomed) continue;
        Component& twin = copy.Attach(component->type());
        redirection.Pair(*component, twin);
        twin.enabled = component->enabled;
        for (const Type::Field& field : twin.type().fields) field.copy(&twin, component.get());
    }
    for (const Object* child : children) child->CloneTree(&copy, redirection);
    return copy;
}

Object& Object::Copy(const CopyPlacement& where) const {
    Redirection redirection;
    Object& copy = CloneTree(nullptr, redirection);
    // This waits for the whole tree, since an early object may refer to a later one. Inactive
    // branches need it too, as they may be shown later.
    copy.Visit(
        [&](Object& object) {
            for (const auto& component : object.components)
                component->type().RedirectFields(component.get(), redirection);
        },
        eSearch::includeInactive);

    // World values need the parent in place: under an unturned, unscaled parent at x = 10, a
    // position of x = 12 becomes a local 2. Refreshing last lets the hooks see the final
    // placement.
    copy.Link(where.parent);
    if (where.position) copy.placement.SetPosition(*where.position);
    if (where.rotation) copy.placement.SetRotation(*where.rotation);
    LifeCycle::Refresh(copy);
    return copy;
}

void Object::Destroy() {
    LifeCycle::Doom(*this);
}

void Object::Persist() {
    SetParent(nullptr);
    persistent = true;
}

std::string Object::Path() const {
    // A nameless parent ends the path, so "Title" in "Panel" below a nameless top gives
    // "Panel/Title" without a leading slash.
    return parent && !parent->name.empty() ? parent->Path() + "/" + name : name;
}

void Object::SetLayer(int newLayer) {
    layer = newLayer;
    placement.Invalidate();
}

void Object::SetActive(bool on) {
    if (std::exchange(activeSelf, on) != on) LifeCycle::Refresh(*this);
}

void Object::Link(Object* newParent) {
    parent = newParent;
    (parent ? parent->children : LifeCycle::Roots()).push_back(this);
    // Going under a parent ends persistence, and returning to the roots later does not restore it.
    if (parent) persistent = false;
    placement.Invalidate();
}

// Must come before Link, which overwrites the parent that tells which list to erase from.
void Object::Unlink() {
    std::erase(parent ? parent->children : LifeCycle::Roots(), this);
}

void Object::AttachTo(Object* newParent) {
    if (newParent == parent) return;
    // IsInside is true of the object itself, so this refuses both becoming its own parent and
    // moving below its own descendant.
    if (inTemplate || (newParent && (newParent->inTemplate || newParent->IsInside(*this)))) {
        return Log::Error("{} cannot be given that parent", Path());
    }
    Unlink();
    Link(newParent);
    LifeCycle::Refresh(*this);
}

void Object::SetParent(Object* newParent) {
    if (newParent == parent) return;
    const Transform::Placement before = placement.World();
    AttachTo(newParent);
    placement.SetPosition(before.matrix[3]);
    placement.SetRotation(before.rotation);
    placement.SetScale(before.scale);
}

bool Object::IsInside(const Object& ancestor) const {
    return this == &ancestor || (parent && parent->IsInside(ancestor));
}

Object* Object::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (Object* child : children) {
        if (child->name != path.substr(0, slash)) continue;
        // Among siblings of the same name, a dead end in the first leads on to the next.
        if (Object* found = slash == path.npos ? child : child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Component& Object::Attach(const Type& type) {
    Component& component = *components.emplace_back(type.create());
    component.owner = this;
    component.placement = &placement;
    component.description = &type;
    return component;
}

Component& Object::AddByName(std::string_view typeName) {
    const Type* type = Type::Find(typeName);
    if (!type) {
        Log::Error("The component type {} is not registered", typeName);
        std::abort();
    }
    Component& component = Attach(*type);
    LifeCycle::Refresh(component);
    return component;
}

// Once a message is on its way it reaches every component, even if an earlier one hides the object.
bool Object::Offer(std::string_view method, const Argument& argument) {
    if (!active) return false;
    bool received = false;
    // A method may add components, which move the vector and do not hear this message.
    for (size_t i = 0, count = components.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        Component& component = *components[i];
        const Type::Method* found = MethodOf(component, method);
        if (!found) continue;
        // Having the method is enough to count as a receiver, even if the argument is then
        // refused.
        received = true;
        if (!found->call(&component, argument)) {
            Log::Error("{}.{} on {} was sent the wrong kind of argument", component.type().name, method, Path());
        }
    }
    return received;
}

void Object::Send(std::string_view method, const Argument& argument) {
    // Offer returns false for an inactive object too, so the flag is tested first to keep that
    // case out of the log.
    if (active && !Offer(method, argument)) Log::Error("{} has no receiver for the message {}", Path(), method);
}

void Object::Broadcast(std::string_view method, const Argument& argument) {
    Visit([&](Object& object) { object.Offer(method, argument); });
}

bool Object::Answers(std::string_view method, const Argument& argument) const {
    return std::ranges::any_of(components, [&](const auto& component) {
        const Type::Method* found = MethodOf(*component, method);
        // No component is passed, so this only tests the argument. The active flag plays no part.
        return found && found->call(nullptr, argument);
    });
}

}  // namespace dovrask
