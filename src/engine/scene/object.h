#pragma once

#include <span>

#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace dovrask {

enum class eSearch { activeOnly, includeInactive };

/// Where a copy goes. What is left out is as in the original; without a parent it becomes a root of the scene.
struct CopyPlacement {
    Object* parent = nullptr;      // the copy keeps the original's local placement under it
    std::optional<Vec3> position;  // in the world
    std::optional<Quat> rotation;
};

/// A named node of a scene or a template, with a transform and components. Every search goes depth first through
/// children in their order, the object itself first.
class Object final : public Referable {
public:
    /// A new, empty, active object in the scene.
    static Object& Create(std::string_view name, Object* parent = nullptr);

    /// A deep copy in the scene, of a template or of a live object. Its created and enabled hooks have run on return.
    Object& Copy(const CopyPlacement& placement = {}) const;
    Object& CopyAt(const Vec3& position, const Quat& rotation = {}) const {
        return Copy({nullptr, position, rotation});
    }

    /// At the end of the frame, with its children. Harmless when repeated; ignored by a template.
    void Destroy();
    bool IsDoomed() const { return doomed; }
    /// Makes it a root that outlives scenes.
    void Persist();

    const std::string& Name() const { return name; }
    void SetName(std::string_view newName) { name = newName; }
    /// The names from the root down, joined by "/".
    std::string Path() const;
    const SourceLine& Source() const { return source; }
    const std::string& Tag() const { return tag; }
    int Layer() const { return layer; }
    void SetLayer(int newLayer);

    Transform& transform() const { return placement; }

    bool IsActiveSelf() const { return activeSelf; }
    /// It and all its ancestors are active, in the scene. A template never is.
    bool IsActive() const { return active; }
    void SetActive(bool on);

    Object* Parent() const { return parent; }
    /// Walk a copy of this while adding or moving children.
    const std::vector<Object*>& Children() const { return children; }
    /// Keeps the world placement. None makes it a root.
    void SetParent(Object* newParent);
    /// Keeps the local placement instead.
    void AttachTo(Object* newParent);
    /// True of the object itself too.
    bool IsInside(const Object& ancestor) const;
    /// A child by name, or a descendant by a path such as "Panel/Title"; active or not.
    Object* Find(std::string_view path) const;

    template <class Visitor>
    void Visit(Visitor&& visit, eSearch search = eSearch::activeOnly) const {
        visit(const_cast<Object&>(*this));
        // A visit may add children, which moves the vector.
        for (size_t i = 0; i < children.size(); ++i) {  // NOLINT(modernize-loop-convert)
            if (children[i]->activeSelf || search == eSearch::includeInactive) children[i]->Visit(visit, search);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <class T>
    T* Get() const {
        for (const auto& component : components) {
            if (T* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAll() const {
        std::vector<T*> found;
        Collect(found);
        return found;
    }

    /// On the object itself or below it.
    template <class T>
    T* GetInChildren(eSearch search = eSearch::activeOnly) const {
        T* found = nullptr;
        Visit([&](Object& object) { found = found ? found : object.Get<T>(); }, search);
        return found;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(eSearch search = eSearch::activeOnly) const {
        std::vector<T*> found;
        Visit([&](Object& object) { object.Collect(found); }, search);
        return found;
    }

    /// On the object itself or the nearest ancestor that has one.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent ? found : parent->GetInParents<T>();
    }

    /// Adds a component of a registered type. On an active object its created and enabled hooks run at once.
    template <class T>
    T& Add() {
        static_cast<void>(addedInCode<T>);
        return static_cast<T&>(AddByName(TypeName<T>()));
    }

    /// Calls the method of that name on every component, at once and in order. It is an error if an active object
    /// has none; an inactive one gets no messages.
    void Send(std::string_view method, const Argument& argument = {});
    /// The same where there need be no receiver. True if there was one.
    bool Offer(std::string_view method, const Argument& argument = {});
    /// Offers the message to the object and all its active descendants.
    void Broadcast(std::string_view method, const Argument& argument = {});
    /// Whether some component has such a method that takes this argument.
    bool Answers(std::string_view method, const Argument& argument = {}) const;

private:
    friend class LifeCycle;
    friend class SceneBuilder;
    friend class Scene;

    Object() = default;
    ~Object() = default;

    template <class T>
    static inline const bool addedInCode = Type::NoteAddedInCode(TypeName<T>());

    template <class T>
    void Collect(std::vector<T*>& found) const {
        for (const auto& component : components) {
            if (T* match = dynamic_cast<T*>(component.get())) found.push_back(match);
        }
    }

    Component& AddByName(std::string_view typeName);
    Component& Attach(const Type& type);
    Object& CloneTree(Object* newParent, Redirection& redirection) const;
    void Link(Object* newParent);
    void Unlink();

    std::string name;
    std::string tag;
    SourceLine source;
    mutable Transform placement{*this};
    Object* parent = nullptr;
    std::vector<Object*> children;  // owned
    std::vector<std::unique_ptr<Component>> components;
    int layer = 0;
    bool activeSelf = true;
    bool active = false;
    bool inTemplate = false;
    bool persistent = false;
    bool doomed = false;
    bool dying = false;
};

/// Shows or hides an object that may be absent, or the object of such a component.
inline void SetActive(Object* object, bool on) {
    if (object) object->SetActive(on);
}

inline void SetActive(const Component* component, bool on) {
    if (component) component->object().SetActive(on);
}

template <class T>
void SetActive(const std::vector<Ref<T>>& all, bool on) {
    for (size_t i = 0; i < all.size(); ++i) SetActive(all[i].Get(), on);
}

}  // namespace dovrask
