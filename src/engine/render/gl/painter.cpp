/*
 * Turns the live renderers that a view can see into a sorted list of items and draws it, joining
 * runs of small, alike items into one streamed mesh and drawing the others from their own buffers.
 * Begin chooses the target and its size, which DrawScene and DrawStamps then rely on. Both pass
 * through Prepare, which sets the card's state, loads the program and counts the draw. A new pass
 * serial tells programs to take the view's values again. Foresee and Ready gather textures
 * beforehand, so that they are sent together and not one by one in the middle of drawing.
 */
#include "engine/render/gl/painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/render/gl/mesh_buffers.h"
#include "engine/render/gl/texture_storage.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

namespace dovrask {
namespace {

// From this queue on, items are sorted from far to near, as blending needs; below it, from near to
// far within a group.
constexpr int kFirstBlendedQueue = 2500;
constexpr size_t kMostVerticesToJoin = 64;
const Mat4 kInPlace{1};

class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip) {
        // The matrix is held by columns, so it is transposed to reach its rows. Planes 0 and 1 are
        // w + x and w - x, then the same for y and z, each positive on the inner side.
        const Mat4 rows = glm::transpose(worldToClip);
        for (int i = 0; i < 6; ++i) planes[i] = i % 2 ? rows[3] - rows[i / 2] : rows[3] + rows[i / 2];
    }

    // A box is out only if it lies wholly behind one plane, so some boxes near a corner pass
    // without being visible. For the plane x + 1 >= 0, a box centred at x = -3 that reaches 1 each
    // way gives -3 + 1 + 1 = -1 and is out.
    bool Touches(const Bounds& bounds) const {
        const Vec4 center(bounds.Center(), 1);
        const Vec3 extents = bounds.Extents();
        return std::ranges::all_of(
            planes, [&](const Vec4& plane) { return Dot(plane, center) + Dot(glm::abs(Vec3(plane)), extents) >= 0; });
    }

private:
    std::array<Vec4, 6> planes;
};

// A negative determinant means that the matrix reverses the winding of triangles.
bool Mirrors(const Mat4& model) {
    return glm::determinant(glm::mat3(model)) < 0;
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

void SetBlending(eBlend blend) {
    Switch(GL_BLEND, blend != eBlend::off);
    switch (blend) {
        case eBlend::off: return;
        case eBlend::alpha:
            // Alpha has factors of its own so that coverage adds up in the target: 0.5 over 0.5
            // gives 0.75. Adding and multiplying leave the target's alpha as it was.
            return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case eBlend::add: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        case eBlend::premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        case eBlend::multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
    }
}

/// Appends one attribute of a mesh. It stays absent for as long as no mesh of the batch has it.
template <class T>
std::span<T> Append(std::vector<T>& all, size_t first, const std::vector<T>& more, size_t count, const T& filler) {
    // A mesh without the attribute gets the filler only if an earlier one brought it. The empty
    // span tells the caller that there is nothing to transform.
    if (more.size() < count) {
        if (!all.empty()) all.resize(first + count, filler);
        return {};
    }
    // Catches up for earlier meshes that lacked the attribute. If the first mesh had 4 vertices
    // without colours, 4 fillers go in before this mesh's own; otherwise the size is already
    // right.
    all.resize(first, filler);
    all.insert(all.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(count));
    return std::span(all).subspan(first);
}

}  // namespace

Painter::Painter() {
    joined.slots.resize(1);
    // Never changed afterwards: mirrored models are handled by swapping the culled side or by
    // turning their triangles round.
    glFrontFace(GL_CW);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DITHER);
    MeshBuffers::SetDefaultAttributes();
}

void Painter::Begin(const Texture* target, eClear clear, const Color& background) {
    target ? target->Storage().BindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = target ? glm::ivec2(target->Width(), target->Height()) : glm::ivec2(Screen::Size());
    glViewport(0, 0, size.x, size.y);
    pass = {.serial = pass.serial + 1, .pixels = size};
    if (clear == eClear::nothing) return;

    // Clearing depth does nothing while depth writing is masked off, as the last draw may have
    // left it, so the default state is set first.
    SetState({});
    glClearColor(background.r, background.g, background.b, background.a);
    glClear(GL_DEPTH_BUFFER_BIT | (clear == eClear::color ? GL_COLOR_BUFFER_BIT : 0));
}

void Painter::DrawScene(const View& view, const Renderer* cover) {
    // The size in pixels is kept from Begin; all else is the view's.
    pass = {pass.serial + 1,     view.WorldToClip(), view.position, view.rotation * kRight,
            view.rotation * kUp, pass.pixels,        view.values};
    Collect(view);
    // Solid joinable items of one material share a group and so become neighbours. Blended items
    // have group 0, which leaves their order to depth alone. Seniority and slot settle ties, so
    // that equal items do not change places between frames.
    std::ranges::sort(items, {}, [](const Item& item) {
        return std::tie(item.queue, item.group, item.depth, item.seniority, item.slot);
    });

    auto start = items.begin();
    // Skips to the first item after the cover's unbroken run of slots. If the cover is not in the
    // list, for instance because it was culled, everything is drawn.
    if (cover) {
        const auto isCover = [&](const Item& item) { return item.seniority == cover->Seniority(); };
        start = std::ranges::find_if(items, isCover);
        start = start == items.end() ? items.begin() : std::find_if_not(start, items.end(), isCover);
    }
    // Only neighbours are joined, so the sorted order holds. Joinable items A A, then a large B,
    // then A make three draws.
    for (auto first = start, next = first; first != items.end(); first = next) {
        next = std::find_if(first + 1, items.end(), [&](const Item& item) {
            return !first->joinable || !item.joinable || !item.material->LooksLike(*first->material);
        });
        first->joinable ? DrawJoined({first, next}) : DrawAlone(*first);
    }
}

void Painter::Collect(const View& view) {
    items.clear();
    const Frustum frustum(pass.worldToClip);
    const Vec3 forward = view.rotation * kForward;
    for (Renderer* renderer : Renderer::Live()) {
        if (!view.layers.Has(renderer->object().Layer())) continue;
        const Bounds bounds = renderer->WorldBounds();
        // Distance is measured along the view's direction, not from the eye in a straight line.
        if (frustum.Touches(bounds)) Add(*renderer, view, Dot(bounds.Center() - view.position, forward));
    }
}

void Painter::Add(Renderer& renderer, const View& view, float distance) {
    const Renderer::Geometry geometry = renderer.GeometryFor(view);
    if (!geometry.mesh) return;
    const MeshData& mesh = geometry.mesh->Contents();
    const Mat4* model = geometry.inWorldSpace ? &kInPlace : &renderer.transform().Matrix();
    // Streamed geometry counts as small whatever its size.
    const bool small = geometry.streamed || mesh.positions.size() <= kMostVerticesToJoin;

    for (int slot = 0; slot < std::ssize(mesh.slots); ++slot) {
        const Material* material = renderer.GetMaterial(slot).get();
        if (mesh.slots[slot].empty() || !material || !material->GetShader()) continue;
        const bool joinable = small && material->GetShader()->AllowsBatching();
        const bool blended = material->Queue() >= kFirstBlendedQueue;
        // The material's address serves only to bring its items together. Blended items must not
        // be grouped, or they would be drawn out of depth order.
        const auto group = joinable && !blended ? reinterpret_cast<std::uintptr_t>(material) : 0;
        items.push_back({material->Queue(), group, blended ? -distance : distance, renderer.Seniority(), slot, joinable,
                         geometry.mesh, material, model});
    }
}

void Painter::DrawAlone(const Item& item) {
    RenderState wanted = item.material->GetShader()->State();
    // Mirroring turns front faces into back faces, so the culled side is swapped to match.
    if (wanted.cull != eCull::off && Mirrors(*item.model))
        wanted.cull = wanted.cull == eCull::back ? eCull::front : eCull::back;
    const MeshData& mesh = item.mesh->Contents();
    if (Prepare(*item.material, *item.model, wanted, mesh.slots[item.slot].size()))
        item.mesh->Buffers().Draw(mesh, item.slot);
}

void Painter::DrawJoined(std::span<const Item> run) {
    joined.Clear();
    for (const Item& item : run) Join(item);
    // All items of a run look like the first, so its material stands for them. Their vertices are
    // already in world space, hence the identity matrix.
    const Material& material = *run[0].material;
    if (Prepare(material, kInPlace, material.GetShader()->State(), joined.slots[0].size()))
        MeshBuffers::DrawStreamed(joined);
}

void Painter::Join(const Item& item) {
    const MeshData& mesh = item.mesh->Contents();
    const Mat4& model = *item.model;
    // Taken before the positions are appended, since it is the offset for this mesh's vertices and
    // indices. Tangents are not carried over, so a joined draw reads the default tangent.
    const std::uint32_t first = joined.positions.size();
    const size_t count = mesh.positions.size();
    for (Vec3& point : Append(joined.positions, first, mesh.positions, count, {})) point = TransformPoint(model, point);
    for (Vec3& normal : Append(joined.normals, first, mesh.normals, count, kUp))
        normal = TransformVector(model, normal);
    Append(joined.colors, first, mesh.colors, count, kWhite);
    Append(joined.uv, first, mesh.uv, count, {});
    Append(joined.uv2, first, mesh.uv2, count, {});

    const std::vector<std::uint32_t>& indices = mesh.slots[item.slot];
    // Mirrored triangles swap their last two corners, so that one culling state suits the whole
    // run. With first at 4, the triangle 0 1 2 becomes 4 6 5. Leftover indices that make no full
    // triangle are dropped.
    const size_t second = Mirrors(model) ? 2 : 1;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        joined.slots[0].insert(joined.slots[0].end(),
                               {first + indices[i], first + indices[i + second], first + indices[i + 3 - second]});
    }
}

void Painter::DrawStamps(std::span<const Graphics::Stamp> stamps) {
    // Maps 0 to 1 across the target onto clip space, so x = 0.25 lands at -0.5. The serial stays
    // the same, so a program takes up this matrix only if it has not drawn since Begin.
    pass.worldToClip = glm::orthoLH_NO(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 1.0f);
    const MeshData& quad = Mesh::Find("quad")->Contents();
    for (const auto& [material, area] : stamps) {
        if (!material || !material->GetShader()) continue;
        const Mat4 model = glm::scale(glm::translate(kInPlace, Vec3(area.Center(), 0)), Vec3(area.Size(), 1));
        // Only the blending is the shader's own: stamps cover one another in the order given,
        // whatever their depth or winding.
        const RenderState wanted{material->GetShader()->State().blend, eDepth::off, eCull::off};
        if (Prepare(*material, model, wanted, quad.slots[0].size())) MeshBuffers::DrawStreamed(quad);
    }
}

// Without building any geometry, which some renderers make anew for each view that they are drawn in.
void Painter::Foresee(const View& view) {
    const Frustum frustum(view.WorldToClip());
    for (const Renderer* renderer : Renderer::Live()) {
        if (!view.layers.Has(renderer->object().Layer()) || !frustum.Touches(renderer->WorldBounds())) continue;
        // Every material counts, even one whose slot turns out to be empty, so more may be noted
        // than is drawn.
        for (const MaterialPtr& material : renderer->Materials()) {
            if (material && material->GetShader()) Want(*material);
        }
    }
}

void Painter::Foresee(std::span<const Graphics::Stamp> stamps) {
    for (const Graphics::Stamp& stamp : stamps) {
        if (stamp.material && stamp.material->GetShader()) Want(*stamp.material);
    }
}

// As the program will find them when it is used.
void Painter::Want(const Material& material) {
    for (const Shader::Uniform& uniform : material.GetShader()->Uniforms()) {
        if (!uniform.IsTexture()) continue;
        const ShaderValues::Value* value = material.Lookup(uniform.fallback.id);
        if (!value) value = ShaderGlobals().Lookup(uniform.fallback.id);
        // A value that holds no texture gives way to the uniform's fallback, just as when the
        // program sends it. The same texture may be noted many times; repeats are dropped before
        // sending.
        const Texture* texture = value && value->texture ? value->texture.get() : uniform.fallback.texture.get();
        if (texture && texture->Storage().AwaitsPicture())
            unsent.push_back({&texture->Storage(), uniform.sampling.filter >= eFilter::mipmap});
    }
}

void Painter::SendWanted() {
    TextureStorage::SendTogether(unsent);
    unsent.clear();
}

void Painter::DecodeWantedSoon() {
    TextureStorage::DecodeSoon(std::move(unsent));
    // A vector that was moved from may hold anything, so it is emptied explicitly.
    unsent.clear();
}

void Painter::Ready(std::span<const MaterialPtr> materials) {
    // All pictures go first, decoded side by side; a rehearsal would otherwise decode and send
    // each one as it binds it.
    for (const MaterialPtr& material : materials) {
        if (material && material->GetShader()) Want(*material);
    }
    SendWanted();
    // A pass of their own, for the view of the last one may be gone, with the values that it handed over.
    pass = {.serial = pass.serial + 1, .pixels = pass.pixels};
    for (const MaterialPtr& material : materials) {
        if (material && material->GetShader()) Rehearse(*material);
    }
}

// The driver compiles its own code for a program at the first draw with each kind of picture and each state, which
// linking the program does not: a triangle with no area has that done with nothing drawn.
void Painter::Rehearse(const Material& material) {
    static const MeshData point = [] {
        MeshData mesh;
        mesh.positions.resize(3);
        mesh.colors.resize(3, kWhite);
        mesh.uv.resize(3);
        mesh.slots = {{0, 1, 2}};
        return mesh;
    }();
    // Goes round Prepare, so that rehearsals do not count in the statistics.
    Program& program = material.GetShader()->ProgramFor(ShaderLevel());
    if (!program.IsSound()) return;
    SetState(material.GetShader()->State());
    program.Use(pass, material, kInPlace);
    MeshBuffers::DrawStreamed(point);
}

bool Painter::Prepare(const Material& material, const Mat4& model, RenderState wanted, size_t indexCount) {
    Program& program = material.GetShader()->ProgramFor(ShaderLevel());
    // A program that failed to build draws nothing and is not counted.
    if (!program.IsSound()) return false;
    SetState(wanted);
    program.Use(pass, material, model);
    ++statistics.drawCalls;
    statistics.triangles += static_cast<int>(indexCount / 3);
    return true;
}

void Painter::SetState(const RenderState& wanted) {
    // The state is empty at first, so the first call sends everything. Later calls trust it, so
    // these settings must be changed nowhere but here.
    if (std::exchange(state, wanted) == wanted) return;
    SetBlending(wanted.blend);
    Switch(GL_DEPTH_TEST, wanted.depth != eDepth::off);
    glDepthMask(wanted.depth == eDepth::write);
    Switch(GL_CULL_FACE, wanted.cull != eCull::off);
    glCullFace(wanted.cull == eCull::front ? GL_FRONT : GL_BACK);
    Switch(GL_POLYGON_OFFSET_FILL, wanted.offset != 0);
    // Negated, so that a positive offset pulls a surface towards the viewer.
    glPolygonOffset(-wanted.offset, -wanted.offset);
}

}  // namespace dovrask
