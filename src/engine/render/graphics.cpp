#include "engine/render/graphics.h"

#include <map>

#include "engine/platform/screen.h"
#include "engine/render/gl/painter.h"
#include "engine/render/gl/texture_storage.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"

namespace dovrask {
namespace {

struct Composition {
    std::weak_ptr<Texture> texture;
    std::vector<Graphics::Stamp> stamps;
};

std::unique_ptr<Painter> painter;
std::vector<Composition> undrawn;
Graphics::Statistics lastFrame;
int awaitingBefore = 0;
int sceneDrawn = 0;
std::map<std::string, int, std::less<>> lastDrawn;  // the number of each scene when it was last drawn
Ref<Renderer> cover;
bool coveredBefore = false;

/// The last camera to the screen that draws the cover, which hides all that the cameras before it draw.
const Camera* CoveringCamera() {
    Renderer* screen = cover.Get();
    if (!screen || std::ranges::find(Renderer::Live(), screen) == Renderer::Live().end()) return nullptr;
    const Camera* covering = nullptr;
    for (const Camera* camera : Camera::All()) {
        if (!camera->target && camera->layers.Has(screen->object().Layer())) covering = camera;
    }
    return covering;
}

/// As a scene is first drawn, the card keeps the pictures drawn since the scene was last in play, no more than three
/// scenes back: a round that comes back to a scene draws again what it drew on the way. A scene new to the run keeps
/// those of the last scene drawn before it alone (one that led on at once was never drawn), for the way to it, such
/// as the menus on the way to a career's first flight, is seldom taken back soon; and it lets go of the rest only once
/// it draws a picture of its own, so that a loading screen between two scenes keeps what both of them draw.
void ChoosePicturesKept(int scene, int drawnBefore) {
    int& last = lastDrawn[Scene::Name()];
    const bool seen = last > 0 && last < scene;
    TextureStorage::LetGoOfUndrawn(scene, seen ? std::max(last, scene - 3) : drawnBefore, !seen);
    last = scene;
}

void ForeseeCompositions() {
    for (const Composition& composition : undrawn) {
        if (!composition.texture.expired()) painter->Foresee(composition.stamps);
    }
}

/// As a new scene is first drawn, or its pictures first sent.
void NoteScene() {
    if (const int before = std::exchange(sceneDrawn, Scene::Count()); before != Scene::Count())
        ChoosePicturesKept(Scene::Count(), before);
}

/// Pictures from files are decoded side by side before they are drawn. After new textures are made, or pictures let
/// go, as when a scene is loaded, all those that the frame needs are sent together, with those of a view drawn apart
/// from the frame; at other times one that comes into view is sent as it is first drawn. Under a cover only its
/// camera is drawn, so the others' pictures wait for the frame that draws them: a scene being built behind it may
/// still change what it is drawn with. One decoded ahead is sent once its decoding has ended, one at a time.
void SendPictures(const View* drawnApart = nullptr) {
    NoteScene();
    TextureStorage::SendDecoded();
    const Camera* covering = CoveringCamera();
    const bool uncovered = std::exchange(coveredBefore, covering != nullptr) && !covering;
    if (std::exchange(awaitingBefore, TextureStorage::Awaiting()) != TextureStorage::Awaiting() || uncovered) {
        for (const Camera* camera : Camera::All()) {
            if (!covering || camera == covering) painter->Foresee(camera->CurrentView());
        }
    }
    if (drawnApart) painter->Foresee(*drawnApart);
    ForeseeCompositions();
    painter->SendWanted();
}

void DrawCompositions() {
    SendPictures();
    for (const Composition& composition : undrawn) {
        const TexturePtr texture = composition.texture.lock();
        if (!texture) continue;
        painter->Begin(texture.get(), eClear::color, kClear);
        painter->DrawStamps(composition.stamps);
    }
    undrawn.clear();
}

Image ReadPixels(const Texture* source, int width, int height) {
    Image image = Image::Filled(width, height, kBlack);
    if (!painter) return image;
    painter->Begin(source, eClear::nothing, {});
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;
}

}  // namespace

void Graphics::Start() {
    static int contextsSoFar = 0;
    currentContext = ++contextsSoFar;
    painter = std::make_unique<Painter>();
}

void Graphics::Stop() {
    TextureStorage::FinishDecoding();
    painter.reset();
    currentContext = 0;
}

int Graphics::Context() {
    return currentContext;
}

bool Graphics::IsAvailable() {
    return painter != nullptr;
}

void Graphics::DrawFrame() {
    if (!painter) return;
    DrawCompositions();
    painter->statistics = {};
    bool screenIsBlank = true;
    const Camera* covering = CoveringCamera();
    // Behind a cover little is drawn, and what is hidden is readied by the frame that shows it.
    if (!covering) {
        for (Renderer* renderer : Renderer::Live()) renderer->Ready();
    }
    for (const Camera* camera : Camera::All()) {
        if (covering && camera != covering) continue;
        // A cover is black, and the screen cleared black stands in for it.
        const bool mustClear =
            !camera->target && std::exchange(screenIsBlank, false) && (covering || camera->clear != eClear::color);
        painter->Begin(camera->target.get(), mustClear ? eClear::color : camera->clear,
                       mustClear ? kBlack : camera->background);
        painter->DrawScene(camera->CurrentView(), std::exchange(covering, nullptr) ? cover.Get() : nullptr);
    }
    painter->Begin(nullptr, screenIsBlank ? eClear::color : eClear::nothing, kBlack);
    lastFrame = painter->statistics;
}

void Graphics::Ready(std::span<const MaterialPtr> materials) {
    if (painter) painter->Ready(materials);
}

void Graphics::DecodeSoon(std::span<const View> views) {
    if (!painter) return;
    NoteScene();
    for (const View& view : views) painter->Foresee(view);
    painter->DecodeWantedSoon();
}

void Graphics::DecodeSoon(std::span<const TexturePtr> pictures) {
    std::vector<TextureStorage::Wanted> wanted;
    for (const TexturePtr& picture : pictures) wanted.push_back({&picture->Storage(), true});
    TextureStorage::DecodeSoon(std::move(wanted));
}

void Graphics::Cover(Renderer* screen) {
    cover = screen;
}

Image Graphics::ReadScreen() {
    Image image = ReadPixels(nullptr, Screen::Width(), Screen::Height());
    for (size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) image.rgba[alpha] = 255;
    return image;
}

Image Graphics::ReadBack(const Texture& texture) {
    if (painter) DrawCompositions();
    return ReadPixels(&texture, texture.Width(), texture.Height());
}

Image Graphics::Capture(const View& view, int width, int height, const Color& background) {
    if (!painter) return Image::Filled(width, height, background);
    SendPictures(&view);
    DrawCompositions();
    const TexturePtr target = Texture::CreateTarget(width, height, true);
    painter->Begin(target.get(), eClear::color, background);
    painter->DrawScene(view);
    return ReadBack(*target);
}

CubeFaces Graphics::CaptureCube(View view, int size) {
    const std::array<View, 6> views = CubeViews(view);
    DecodeSoon(views);
    CubeFaces faces;
    for (size_t face = 0; face < faces.size(); ++face) faces[face] = Capture(views[face], size, size);
    return faces;
}

std::array<View, 6> Graphics::CubeViews(View view) {
    view.aspect = 1;
    view.fieldOfView = 90;
    view.orthographic = false;
    std::array<View, 6> views;
    for (size_t face = 0; face < views.size(); ++face) {
        views[face] = view;
        views[face].rotation = CubeFaceRotation(face);
    }
    return views;
}

void Graphics::Finish() {
    if (painter) glFinish();
}

Graphics::Statistics Graphics::LastFrame() {
    return lastFrame;
}

TexturePtr Graphics::Compose(int width, int height, std::vector<Stamp> stamps) {
    // The caller may change a material again before the texture is drawn.
    for (Stamp& stamp : stamps) {
        if (stamp.material) stamp.material = stamp.material->Clone();
    }
    std::erase_if(undrawn, [](const Composition& composition) { return composition.texture.expired(); });
    TexturePtr texture = Texture::CreateTarget(width, height);
    undrawn.push_back({texture, std::move(stamps)});
    return texture;
}

}  // namespace dovrask
