#pragma once

#include "engine/render/camera.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/texture_storage.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"

namespace dovrask {

/// Draws the scene into a target: culls, sorts, joins what looks alike and keeps track of the card's state.
class Painter {
public:
    Painter();

    /// None is the screen.
    void Begin(const Texture* target, eClear clear, const Color& background);
    /// What comes after `cover` among what the view draws: it hides itself and all before it.
    void DrawScene(const View& view, const Renderer* cover = nullptr);
    void DrawStamps(std::span<const Graphics::Stamp> stamps);
    /// Notes the pictures that would be sent by drawing these, so that those of several can be sent together.
    void Foresee(const View& view);
    void Foresee(std::span<const Graphics::Stamp> stamps);
    void SendWanted();
    /// Begins decoding them, and sends them in later frames.
    void DecodeWantedSoon();
    /// Sends what these materials draw with, and builds their programs and the driver's code for them.
    void Ready(std::span<const MaterialPtr> materials);

    Graphics::Statistics statistics;

private:
    struct Item {
        int queue;
        std::uintptr_t group;  // keeps solid things that can be joined side by side
        float depth;           // lower is drawn first
        std::uint64_t seniority;
        int slot;
        bool joinable;
        const Mesh* mesh;
        const Material* material;
        const Mat4* model;
    };

    void Collect(const View& view);
    void Add(Renderer& renderer, const View& view, float distance);
    void DrawAlone(const Item& item);
    void DrawJoined(std::span<const Item> run);
    void Join(const Item& item);
    /// Notes the pictures that a material is about to send to the card, to be sent together.
    void Want(const Material& material);
    bool Prepare(const Material& material, const Mat4& model, RenderState wanted, size_t indexCount);
    /// Builds its program and draws with it where nothing shows.
    void Rehearse(const Material& material);
    void SetState(const RenderState& wanted);

    std::vector<Item> items;
    std::vector<TextureStorage::Wanted> unsent;  // pictures that the next draws need
    MeshData joined;
    PassValues pass;
    std::optional<RenderState> state;
};

}  // namespace dovrask
