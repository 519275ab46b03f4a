/*
 * Draws small scenes and textures into off-screen contexts and compares the pixels read back, the
 * draw calls counted and the pictures held on the card with what is expected. The drawing tests
 * typically open an Offscreen, stage objects from text, draw a frame and read it back. Many others
 * compose materials into a tiny texture instead, where a single pixel tells what a shader sampled.
 * Shader globals, the cover and the time scale are not part of a staged scene, so tests that set
 * them set them again before they end.
 */
#include <fstream>
#include <map>
#include <thread>

#include "engine/assets/resources.h"
#include "engine/platform/application.h"
#include "engine/platform/offscreen.h"
#include "engine/render/camera.h"
#include "engine/render/gl/texture_storage.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

constexpr Color kRed{1, 0, 0};
constexpr Color kGreen{0, 1, 0};

/// The square from -2 to 2, at a pixel a unit.
Image Look() {
    // The size counts half the height, so 2 over 4 pixels makes each pixel one unit. Row 0 is the
    // lowest.
    return Graphics::Capture({.position = {0, 0, -10}, .orthographic = true, .size = 2}, 4, 4);
}

TEST(Drawing, GoesByQueueThenFromFarToNearAndClips) {
    const Offscreen canvas;
    const Object& near = Stage(R"(
- {name: Near, scale: 4, MeshRenderer: {material: {from: Unlit, _Color: [1, 0, 0], _ClipMinY: 0}}}
- {name: Far, at: [0, 0, 1], scale: 4, MeshRenderer: {material: {from: Unlit, _Color: [0, 1, 0]}}})");
    // Near is cut off below y = 0, so Far shows in the bottom row and is hidden in the top one.
    EXPECT_EQ(Look().Pixel(0, 3), kRed);
    EXPECT_EQ(Look().Pixel(0, 0), kGreen);
    // The queue outranks the distance: moved to an earlier queue, Near is drawn first and Far
    // paints over it.
    near.Get<Renderer>()->OwnMaterial().SetQueue(2999);
    EXPECT_EQ(Look().Pixel(0, 3), kGreen);
}

TEST(Drawing, CullsAndJoinsWhatLooksAlikeMirroredOrNot) {
    Offscreen canvas;
    Stage(R"(
- {name: Eye, at: [0, 0, -10], Camera: {orthographic: true}}
- {name: Tile, repeat: [1, -1], at: [$item, 0], scale: [$(2 * item), 4, 1], MeshRenderer: {material: Lit}}
- {name: Aside, at: [100, 0], MeshRenderer: {material: Lit}})");
    // The tile at -1 has a scale of -2 across, which turns its triangles round. Two tiles of two
    // triangles joined in one call give 4, and Aside, at x = 100, must not count.
    canvas.DrawFrame();
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);
    EXPECT_EQ(Graphics::LastFrame().triangles, 4);
    EXPECT_NE(Look().Pixel(0, 1), kBlack);
    EXPECT_NE(Look().Pixel(3, 1), kBlack);
}

TEST(Drawing, ACoverHidesTheCamerasBeforeItsOwnWhatItsOwnDrawsBeneathItAndItself) {
    Offscreen canvas;
    Stage(R"(
- {name: World, at: [0, 0, -10], Camera: {orthographic: true, layers: {except: MUI}}}
- {name: Thing, scale: 4, MeshRenderer: {material: {from: Unlit, _Color: [0, 1, 0]}}}
- {name: Eye, at: [0, 0, -10], Camera: {orthographic: true, layers: MUI, order: 100, clear: depth, background: [0, 0, 1]}}
- {name: Beneath, layer: MUI, at: [0, 0, 2], scale: 4, MeshRenderer: {material: {from: Unlit, _Color: [0, 1, 0]}}}
- {name: Cover, layer: MUI, at: [0, 0, 1], scale: 50, MeshRenderer: {material: {from: Unlit, _Color: [0, 0, 0]}}}
- {name: Over, layer: MUI, scale: 2, MeshRenderer: {material: {from: Unlit, _Color: [1, 0, 0]}}})");
    const auto screen = [&] {
        canvas.DrawFrame();
        return Graphics::ReadScreen();
    };
    Camera& eye = *Scene::Find("Eye")->Get<Camera>();
    // The screen is cleared black where the cover would be drawn, whatever its camera clears to.
    for (const eClear clear : {eClear::depth, eClear::color}) {
        eye.clear = clear;
        // Drawn first without a cover, to have the picture that covering must not change: a cover
        // may only save calls.
        Graphics::Cover(nullptr);
        const Image open = screen();
        Graphics::Cover(Scene::Find("Cover")->Get<Renderer>());
        const Image covered = screen();
        // Only Over is left: Thing belongs to an earlier camera, Beneath lies behind the cover,
        // and the cover itself is replaced by the black clear.
        EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);
        EXPECT_EQ(covered.rgba, open.rgba);
        EXPECT_EQ(covered.Pixel(covered.width / 2, covered.height / 2), kRed);
        EXPECT_EQ(covered.Pixel(0, 0), kBlack);
    }
    eye.clear = eClear::depth;
    Graphics::Cover(nullptr);
    const Image open = screen();
    // Counted with the Cover object drawn like any other; once it is switched off, its own call is
    // the only one to go.
    const int allCalls = Graphics::LastFrame().drawCalls;
    Graphics::Cover(Scene::Find("Cover")->Get<Renderer>());

    // A cover that no longer shows hides nothing.
    Scene::Find("Cover")->SetActive(false);
    screen();
    EXPECT_EQ(Graphics::LastFrame().drawCalls, allCalls - 1);
    Graphics::Cover(nullptr);
}

TEST(Drawing, ACamerasValuesComeBeforeTheGlobalsInWhatItDrawsAlone) {
    Offscreen canvas;
    Stage(R"(
- {name: World, at: [0, 0, -10], Camera: {orthographic: true, layers: {except: MUI}}}
- {name: Thing, scale: 50, MeshRenderer: {material: Unlit}}
- {name: Eye, at: [0, 0, -10], Camera: {orthographic: true, layers: MUI, order: 100, clear: depth}}
- {name: Over, layer: MUI, scale: 2, MeshRenderer: {material: Unlit}})");
    ShaderGlobals().SetColor("_Lights", kRed);
    // Thing fills the screen and is drawn by World, so the corner takes World's green. Over is
    // drawn by Eye, which has no value of its own, so the centre falls back to the global red.
    Scene::Find("World")->Get<Camera>()->values.SetColor("_Lights", kGreen);
    canvas.DrawFrame();
    const Image screen = Graphics::ReadScreen();
    ShaderGlobals().SetColor("_Lights", kWhite);
    EXPECT_EQ(screen.Pixel(0, 0), kGreen);
    EXPECT_EQ(screen.Pixel(screen.width / 2, screen.height / 2), kRed);
}

TEST(Drawing, MaterialsReadiedBetweenFramesDrawNothingAndLeaveTheNextFrameAsItWas) {
    Offscreen canvas;
    Stage(R"(
- {name: Eye, at: [0, 0, -10], Camera: {orthographic: true}}
- {name: Thing, scale: 2, MeshRenderer: {material: {from: Unlit, _Color: [1, 0, 0]}}})");
    canvas.DrawFrame();
    const Image drawn = Graphics::ReadScreen();
    const std::vector<MaterialPtr> blended{std::make_shared<Material>(Shader::Find("Additive")),
                                           std::make_shared<Material>(Shader::Find("Particle"))};
    // Ready is called with a finished picture on the screen: it may neither draw on it nor leave
    // blending behind that the next frame would show.
    Graphics::Ready(blended);
    EXPECT_EQ(Graphics::ReadScreen().rgba, drawn.rgba);
    canvas.DrawFrame();
    EXPECT_EQ(Graphics::ReadScreen().rgba, drawn.rgba);
    EXPECT_EQ(Graphics::LastFrame().drawCalls, 1);
}

TEST(Drawing, ATextureComposedWithoutAContextIsDrawnOnceThereIsOne) {
    const MaterialPtr paint = Material::Find("Unlit")->Clone();
    paint->SetColor("_Color", kRed);
    // Composed while no context exists. The paint turns green afterwards, so red in the result
    // proves that its values were taken at this call and not when the drawing was done.
    const TexturePtr texture = Graphics::Compose(2, 2, {{paint, {{0.5f, 0}, {0, 0.5f}}}});
    paint->SetColor("_Color", kGreen);

    const Offscreen canvas;
    EXPECT_EQ(Graphics::ReadBack(*texture).Pixel(0, 0), kRed);
    EXPECT_EQ(Graphics::ReadBack(*texture).Pixel(1, 1), kClear);
}

TEST(Drawing, AComposedTextureSeenFromAfarKeepsItsColour) {
    const Offscreen canvas;
    const MaterialPtr paint = Material::Find("Unlit")->Clone();
    paint->SetColor("_Color", kRed);
    const MaterialPtr far = Material::Find("Unlit")->Clone();
    // At 1 x 1 the 64 x 64 texture is shrunk 64 times, which sampling with mipmaps answers from
    // the smallest level; that has to hold the colour too, not just the full size.
    far->SetTexture("_MainTex", Graphics::Compose(64, 64, {{paint}}));
    EXPECT_EQ(Graphics::ReadBack(*Graphics::Compose(1, 1, {{far}})).Pixel(0, 0), kRed);
}

TEST(Drawing, ACapturedCubeShowsThingsWhereTheyWere) {
    const Offscreen canvas;
    Object& lamp =
        Stage("- {name: Lamp, scale: 5, MeshRenderer: {mesh: cube, material: {from: Unlit, _Color: [1, 0, 0]}}}");
    const MaterialPtr window = Data::Parse("{shader: CubeWindow}", "test").As<MaterialPtr>();
    // Each way leans to a different one of the six faces. The lamp is 5 wide and stands at twice
    // the way, so a face mirrored in either axis would look at least 12 units past it, as 6
    // becomes -6, and miss the red.
    for (const Vec3& way :
         {Vec3(8, 4, 3), Vec3(-8, -4, 3), Vec3(3, 8, 4), Vec3(3, -8, 4), Vec3(3, 4, 8), Vec3(3, 4, -8)}) {
        lamp.transform().SetPosition(way * 2.0f);
        window->SetTexture("_Cube", Texture::CreateCube(Graphics::CaptureCube({}, 32)));
        window->SetVector("_Direction", way);
        EXPECT_EQ(Graphics::ReadBack(*Graphics::Compose(1, 1, {{window}})).Pixel(0, 0), kRed)
            << way.x << way.y << way.z;
    }
}

TEST(Drawing, APictureDecodedAheadIsSentByALaterFrameAndOneLetGoMeanwhileIsWaitedFor) {
    Offscreen canvas;
    const Object& board = Stage(
        "- {name: Board, scale: 4, MeshRenderer: {material: {from: Unlit, _MainTex: PLANE_TEXTURES/PlaneMapB_4}}}");
    const TexturePtr picture = Texture::Find("PLANE_TEXTURES/PlaneMapB_4");
    const View look{.position = {0, 0, -10}, .orthographic = true, .size = 2};
    Graphics::DecodeSoon(std::span(&look, 1));
    EXPECT_TRUE(picture->Storage().AwaitsPicture());
    // The decoding runs beside the frames, so the picture reaches the card some frames later. The
    // bound of 1000 turns a picture that never comes into a failure instead of a hang.
    for (int frame = 0; frame < 1000 && picture->Storage().AwaitsPicture(); ++frame) {
        canvas.DrawFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(picture->Storage().AwaitsPicture());

    TexturePtr elsewhere = Texture::Create(Image::Filled(256, 256, kRed), "elsewhere.png");
    board.Get<Renderer>()->OwnMaterial().SetTexture("_MainTex", elsewhere);
    Graphics::DecodeSoon(std::span(&look, 1));
    // The board goes back to the first picture, and the pointer is dropped while the second may
    // still be decoding. After one frame there must be nothing left to send, so no result is
    // waiting for a texture that is gone.
    board.Get<Renderer>()->OwnMaterial().SetTexture("_MainTex", picture);
    elsewhere.reset();
    canvas.DrawFrame();
    EXPECT_FALSE(TextureStorage::SendDecoded());
}

TEST(Drawing, APictureFromAFileKeepsItsPixelsNearAndItsMeanFromAfar) {
    const Offscreen canvas;
    const TexturePtr picture = Texture::Find("PLANE_TEXTURES/PlaneMapA_1");
    const MaterialPtr paint = Material::Find("Unlit")->Clone();
    paint->SetTexture("_MainTex", picture);
    // Composed at the picture's own size, one texel falls on one pixel, so the comparison can be
    // exact.
    const Image near = Graphics::ReadBack(*Graphics::Compose(picture->Width(), picture->Height(), {{paint}}));
    const Color far = Graphics::ReadBack(*Graphics::Compose(1, 1, {{paint}})).Pixel(0, 0);

    const Image& pixels = picture->Pixels();
    Vec4 sum{0};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) sum += pixels.Pixel(x, y).ToVector();
        // One pixel a row along the diagonal, which needs a picture at least as wide as it is
        // high.
        EXPECT_EQ(near.Pixel(y, y), pixels.Pixel(y, y)) << y;
    }
    const Vec4 mean = sum / static_cast<float>(pixels.width * pixels.height);
    // Alpha is left out, and two steps of an 8-bit channel are allowed for rounding on the way
    // down to one pixel.
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(far.ToVector()[channel], mean[channel], 2 / 255.0f);
}

TEST(Image, DecodesPicturesWithAndWithoutAlphaOrWithAPalette) {
    using namespace std::string_view_literals;
    // One pixel wide, red above green; the red is half clear in the second.
    const std::array<std::pair<std::string_view, float>, 3> kPictures{{
        {"\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08\x02"
         "\x00\x00\x00\x16\xe3\x21\x70\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\x00\x04\xff\x19\x00\x08"
         "\xff\x01\xff\x40\x21\x2c\x2e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         1},
        {"\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08\x06"
         "\x00\x00\x00\x99\x81\xb6\x27\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xd0\xc0\xc0\xf0\x9f"
         "\xe1\x3f\x00\x0f\xfd\x03\x7e\xf9\xdf\x8a\x0d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         128 / 255.0f},
        {"\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x02\x08\x03"
         "\x00\x00\x00\xae\x5f\x46\x15\x00\x00\x00\x06\x50\x4c\x54\x45\xff\x00\x00\x00\xff\x00\xd2\x87\xef\x71\x00"
         "\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x60\x04\x00\x00\x05\x00\x02\xf5\x4d\x41\xce\x00\x00\x00"
         "\x00\x49\x45\x4e\x44\xae\x42\x60\x82"sv,
         1},
    }};
    for (const auto& [bytes, redAlpha] : kPictures) {
        const std::optional<Image> image = Image::Decode(bytes);
        ASSERT_TRUE(image);
        // Row 0 is the lowest, so the green that lies below comes first.
        EXPECT_EQ(image->Pixel(0, 0), kGreen);
        EXPECT_EQ(image->Pixel(0, 1), Color(1, 0, 0, redAlpha));
    }
    EXPECT_FALSE(Image::Decode("not a picture"));
}

TEST(Image, ShowsWhereAnyAlphaIsWithATexelToSpare) {
    Image picture = Image::Filled(8, 4, kClear);
    picture.SetPixel(2, 1, {1, 1, 1, 0.01f});
    picture.SetPixel(4, 2, kRed);
    picture.SetPixel(7, 3, kRed);
    const Rect left{{0, 0}, {0.75f, 1}};
    // The region spans texels 0 to 5 across, so the red at 7 is out. Those that show, the one with
    // an alpha of 0.01 included, span 2 to 4 across and 1 to 2 up. A spare texel on each side
    // makes that 1 to 5 and 0 to 3, or 1/8 to 6/8 and the full height.
    EXPECT_EQ(picture.Showing(left), (Rect{{1 / 8.0f, 0}, {0.75f, 1}}));
    // Only (2, 1) lies here. The spare texel above it would be in row 2, outside the region, so
    // the top stays at 0.5.
    EXPECT_EQ(picture.Showing({{0, 0}, {0.5f, 0.5f}}), (Rect{{1 / 8.0f, 0}, {0.5f, 0.5f}}));
    EXPECT_EQ(picture.Showing({{0.75f, 0}, {0.875f, 0.5f}}).Size(), Vec2(0));
    // A picture without pixels cannot tell, so the region comes back whole.
    EXPECT_EQ(Image{}.Showing(left), left);
}

TEST(Texture, FromAPictureTakesItsSizeFromTheHeaderAlone) {
    const std::filesystem::path folder = Application::DataFolder() / "baked";
    std::filesystem::create_directories(folder / "textures");
    // The header of a picture of 640 x 480, without its pixels.
    std::ofstream(folder / "textures" / "Promised.png", std::ios::binary)
        << std::string_view("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x02\x80\0\0\x01\xe0", 24);
    Resources::Mount(folder, "baked");
    const TexturePtr texture = Texture::Find("Promised");
    EXPECT_EQ(texture->Width(), 640);
    EXPECT_EQ(texture->Height(), 480);
}

/// Two texels of each kind of picture that the card may hold in fewer channels. None is wholly clear, for those take
/// the colour of their neighbours.
TEST(Texture, FromAPictureReadsBackAsItWasHoweverFewChannelsItHolds) {
    const Offscreen canvas;
    const std::filesystem::path folder = Application::DataFolder() / "baked";
    std::filesystem::create_directories(folder / "textures");
    const MaterialPtr copy = Data::Parse("{shader: Texels}", "test").As<MaterialPtr>();
    const std::vector<std::pair<Color, Color>> kCases{
        {kBlack, {0.4f, 0.4f, 0.4f}},                          // grey
        {{0.6f, 0.6f, 0.6f, 0.6f}, {0.2f, 0.2f, 0.2f, 0.2f}},  // grey, as clear as it is dark
        {kRed, kBlack},                                        // red alone
        {{0.2f, 0.2f, 0.2f, 0.8f}, {0.6f, 0.6f, 0.6f, 0.5f}},  // grey and clear
        {kGreen, {1, 0.5f, 0}},                                // red and green
        {{0.2f, 0.4f, 0.6f, 0.8f}, {0.8f, 0.6f, 0.4f, 0.2f}},  // none of those
    };
    for (size_t number = 0; const auto& [first, second] : kCases) {
        Image picture = Image::Filled(2, 1, first);
        picture.SetPixel(1, 0, second);
        const std::string key = fmt::format("Channels{}", number++);
        ASSERT_TRUE(picture.SavePng(folder / "textures" / (key + ".png")));
        // Mounted again in each round, after the new file is written. With a key of its own, no
        // case can be answered from another's file.
        Resources::Mount(folder, "baked");
        copy->SetTexture("_MainTex", Texture::Find(key));
        EXPECT_EQ(Graphics::ReadBack(*Graphics::Compose(2, 1, {{copy}})).rgba, picture.rgba) << key;
        EXPECT_EQ(Texture::Find(key)->PixelsOnce().rgba, picture.rgba) << key << ", once the card has it";
    }
}

/// A career's first round: from the menu, through the account's scene that leads on before it is drawn, to the base,
/// to a flight over one land and through a loading screen back to the base, to a flight over another, and at last back
/// to the menu.
TEST(Texture, FromAPictureIsKeptUntilItsSceneComesBackAndReadAgainWhenDrawn) {
    const Offscreen canvas;
    const std::filesystem::path folder = Application::DataFolder() / "round";
    std::filesystem::create_directories(folder / "scenes");
    for (const char* scene : {"Menu", "Account", "Base", "Flight", "Loading"})
        std::ofstream(folder / "scenes" / fmt::format("{}.yaml", scene)) << "[]";
    Resources::Mount(folder, "round");

    // Pictures of their own: one that has been read on the processor stays on the card for the rest of the run.
    const std::map<char, TexturePtr> pictures{{'M', Texture::Find("PLANE_TEXTURES/PlaneMapA_2")},
                                              {'B', Texture::Find("PLANE_TEXTURES/PlaneMapA_3")},
                                              {'F', Texture::Find("PLANE_TEXTURES/PlaneMapB_2")},
                                              {'G', Texture::Find("PLANE_TEXTURES/PlaneMapB_3")}};
    const auto draw = [&](char which) {
        const TexturePtr& picture = pictures.at(which);
        const MaterialPtr paint = Material::Find("Unlit")->Clone();
        paint->SetTexture("_MainTex", picture);
        return Graphics::ReadBack(*Graphics::Compose(picture->Width(), picture->Height(), {{paint}}));
    };
    // Each row is one scene: the letters it draws, then those expected on the card after it, and
    // last a scene that is loaded on the way and left undrawn. F shows the rule: drawn in the
    // first Flight, it outlasts Loading and Base, is still there while the second Flight draws G,
    // and goes at the next Loading.
    const struct {
        const char* scene;
        std::string drawn;
        std::string kept;  // on the card once the scene has drawn, in the order of their letters
        const char* through = nullptr;
    } kRound[]{
        {"Menu", "M", "M"},              // the first scene
        {"Base", "B", "BM", "Account"},  // a scene new to the run keeps what the last one drawn drew
        {"Flight", "F", "BF"},           // and lets go of the way to it
        {"Loading", "", "BF"},           // drawing nothing of its own, it keeps what the scenes on either side draw
        {"Base", "B", "BF"},             // what was drawn since it was last in play
        {"Flight", "G", "BFG"},          // over another land
        {"Loading", "", "BG"},           // the first flight's land is let go
        {"Menu", "M", "BGM"},            // its own picture is read again
    };
    Image menu;
    for (const auto& [scene, drawn, kept, through] : kRound) {
        if (through) {
            Scene::Load(through);
            Scene::LoadIfRequested();
        }
        Scene::Load(scene);
        Scene::LoadIfRequested();
        // Composing without layers stands for the scene's own drawing, so that even Loading, which
        // uses no picture, has drawn something. The scene passed through on the way gets no such
        // call.
        Graphics::ReadBack(*Graphics::Compose(1, 1, {}));
        for (const char which : drawn) {
            const Image image = draw(which);
            // M is drawn in the first and the last row. The first image is kept, and the last must
            // equal it although the picture has left the card in between.
            if (which != 'M') continue;
            if (!menu.rgba.empty()) {
                EXPECT_EQ(image.rgba, menu.rgba) << "read again";
            }
            menu = image;
        }
        // A picture that awaits nothing is on the card. The map is sorted by letter, so the string
        // comes out in the order the table uses.
        std::string onCard;
        for (const auto& [which, picture] : pictures)
            onCard += picture->Storage().AwaitsPicture() ? "" : std::string(1, which);
        EXPECT_EQ(onCard, kept) << scene << " drawing " << drawn;
    }
}

TEST(Texture, FromADownloadedFileIsDecodedAwayFromTheFrameAndLetGoOnceOnTheCard) {
    const Offscreen canvas;
    Image picture = Image::Filled(2, 1, kRed);
    picture.SetPixel(1, 0, kGreen);
    const std::filesystem::path file = Application::DataFolder() / "Shot.png";
    ASSERT_TRUE(picture.SavePng(file));
    PictureLoad load(file);
    while (!load.Done()) std::this_thread::yield();
    const TexturePtr texture = load.Take();
    ASSERT_TRUE(texture);
    EXPECT_EQ(load.Take(), nullptr) << "it is handed over once";

    const MaterialPtr copy = Data::Parse("{shader: Texels}", "test").As<MaterialPtr>();
    copy->SetTexture("_MainTex", texture);
    EXPECT_EQ(Graphics::ReadBack(*Graphics::Compose(2, 1, {{copy}})).rgba, picture.rgba);
    // Once on the card, the pixels in memory are gone and come back from the file.
    const Image changed = Image::Filled(2, 1, kBlack);
    // The file now holds black, so black from PixelsOnce can only have come from the file, not
    // from a copy in memory.
    ASSERT_TRUE(changed.SavePng(file));
    EXPECT_EQ(texture->PixelsOnce().rgba, changed.rgba);

    const std::filesystem::path junkFile = Application::DataFolder() / "Junk.png";
    // A load that fails still has to finish: Done turns true and Take gives null, for junk, an
    // empty file and a missing one alike.
    for (const std::string_view bytes : {"not a picture", ""}) {
        std::ofstream(junkFile, std::ios::binary) << bytes;
        PictureLoad broken(junkFile);
        while (!broken.Done()) std::this_thread::yield();
        EXPECT_EQ(broken.Take(), nullptr) << bytes;
    }
    PictureLoad missing(Application::DataFolder() / "None.png");
    while (!missing.Done()) std::this_thread::yield();
    EXPECT_EQ(missing.Take(), nullptr);

    // Downloaded bytes reach their file only when they are a picture.
    const std::filesystem::path kept = Application::DataFolder() / "Kept.png";
    // Given bytes and a path, the load writes the file itself, so after junk the path must still
    // be free.
    PictureLoad junk("<html>not found</html>", kept);
    while (!junk.Done()) std::this_thread::yield();
    EXPECT_EQ(junk.Take(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(kept));
    PictureLoad downloaded(ReadFile(file).value(), kept);
    while (!downloaded.Done()) std::this_thread::yield();
    EXPECT_TRUE(downloaded.Take());
    EXPECT_EQ(ReadFile(kept), ReadFile(file));
}

TEST(Texture, AGreyOneReadsItsPastedRedInEveryChannelAndStartsClearInANewContext) {
    const MaterialPtr copy = Data::Parse("{shader: Texels}", "test").As<MaterialPtr>();
    const TexturePtr grey = Texture::CreateGrey(2, 1);
    copy->SetTexture("_MainTex", grey);
    const Image clear = Image::Filled(2, 1, kClear);
    {
        const Offscreen canvas;
        // Only the red of 0.6 is kept; the other three values differ, so that reading any of them
        // would show. The paste goes to the right texel, and the left one stays clear.
        grey->Paste(Image::Filled(1, 1, {0.6f, 0.2f, 0.4f, 0.8f}), 1, 0);
        Image pasted = clear;
        pasted.SetPixel(1, 0, {0.6f, 0.6f, 0.6f, 0.6f});
        EXPECT_EQ(Graphics::ReadBack(*Graphics::Compose(2, 1, {{copy}})).rgba, pasted.rgba);
    }
    // The first context ended with its block, and what was pasted went with it; the texture object
    // lives on and begins clear.
    const Offscreen canvas;
    EXPECT_EQ(Graphics::ReadBack(*Graphics::Compose(2, 1, {{copy}})).rgba, clear.rgba);
}

TEST(Material, ValuesSetThroughARendererStayWithItAndItsLaterCopies) {
    const Object& first = Stage("- {name: Card, MeshRenderer: {material: Unlit}}");
    first.Get<Renderer>()->OwnMaterial().SetColor("_Color", kRed);
    // Copied between the two colours: the copy keeps the red it was made with, and the later green
    // reaches only the first card.
    const Object& second = first.Copy();
    first.Get<Renderer>()->OwnMaterial().SetColor("_Color", kGreen);
    EXPECT_EQ(second.Get<Renderer>()->GetMaterial()->GetColor("_Color"), kRed);
    EXPECT_EQ(Material::Find("Unlit")->GetColor("_Color"), kWhite);

    ExpectError("no value '_Colour'");
    Stage("- {name: Misspelt, MeshRenderer: {material: {from: Unlit, _Colour: [1, 0, 0]}}}");
}

TEST(Camera, ScreenAndWorldPointsAgree) {
    Camera& camera = *Stage("- {name: Eye, at: [3, 4, 5], rotation: [20, 70], Camera: }").Get<Camera>();
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        // A screen point is sent out along its ray for 50 units and projected back. Only x and y
        // were given, so z is dropped before comparing.
        const Vec3 seen = camera.WorldToScreen(camera.ScreenPointToRay({100, 600}).At(50));
        EXPECT_THAT(Vec3(seen.x, seen.y, 0), IsNear({100, 600, 0}, 0.05f));
    }
}

TEST(TextMesh, WidthsAddUpAndBoundsFollowTheAnchorAtOnce) {
    TextMesh& label =
        *Stage("- {name: Label, at: [5, 1], TextMesh: {characterSize: 1, fontSize: 10, anchor: upperRight}}")
             .Get<TextMesh>();
    // The widths add up only if neighbours do not pull together, as kerning would do with A and V,
    // and if ä and → count as one character each.
    EXPECT_FLOAT_EQ(label.Measure("AVä→").x, label.Measure("A").x + label.Measure("Vä").x + label.Measure("→").x);
    EXPECT_TRUE(label.font->HasGlyph(U'→'));
    EXPECT_EQ(label.Measure("\n").x, 0);

    label.text = "Two\nlines\n";
    EXPECT_THAT(label.WorldBounds().max, IsNear({5, 1, 0}));
    // The text ends in a line break, which opens a third, empty line; the width is that of the
    // widest line. No frame is stepped between the change and the check.
    EXPECT_THAT(label.WorldBounds().Size(), IsNear({label.Measure("lines").x, 3 * label.font->LineHeight(), 0}));
}

// Each canvas is a new context, whose atlas begins empty.
TEST(Font, GlyphsPreparedTogetherAreThoseMadeOneByOne) {
    const std::u32string characters = U"Wing a→ äW";
    const FontPtr font = Font::Find("Text");
    const auto glyphs = [&](bool together) {
        const Offscreen canvas;
        if (together) font->Prepare("Wing a→ äW");
        std::vector<std::array<float, 8>> made;
        for (const char32_t character : characters) {
            const Font::Glyph glyph = font->GlyphOf(character);
            made.push_back({glyph.box.min.x, glyph.box.min.y, glyph.box.max.x, glyph.box.max.y, glyph.uv.min.x,
                            glyph.uv.min.y, glyph.uv.max.x, glyph.uv.max.y});
        }
        return made;
    };
    const auto together = glyphs(true);
    EXPECT_EQ(together, glyphs(false));
    // A W with some width shows that the two lists are not equal merely by being empty.
    EXPECT_GT(together[0][2], together[0][0]);
    EXPECT_EQ(together[4], (std::array<float, 8>{})) << "a blank";
}

TEST(Particles, LeaveAnEvenTrailStandStillInAPauseAndOutliveTheEmitter) {
    Object& smoker = Stage("- {name: Smoker, ParticleSystem: {rate: 0, ratePerMetre: 1, startSpeed: 0, lifetime: 1}}");
    ParticleSystem& smoke = *smoker.Get<ParticleSystem>();
    // Standing still with a rate of 0 emits nothing, so the ten particles later come from the move
    // alone.
    Step(2);
    smoker.transform().Move({10, 0, 0});
    Step();
    ASSERT_EQ(smoke.Particles().size(), 10u);
    // One particle a metre, the first after 1 m, puts number 4 at 5 m.
    EXPECT_THAT(smoke.Particles()[4].position, IsNear({5, 0, 0}));

    smoke.Stop();
    // With time at a standstill, 100 steps must not age the particles, which otherwise live for 1
    // second; 1.1 seconds after time runs again they are gone.
    Time::SetScale(0);
    Step(100);
    EXPECT_EQ(smoke.Particles().size(), 10u);
    Time::SetScale(1);
    StepSeconds(1.1f);
    EXPECT_TRUE(smoke.Particles().empty());
}

}  // namespace

}  // namespace dovrask
