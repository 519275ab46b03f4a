/*
 * Checks forests, weather, sky and level of detail by staging a small scene, running frames and
 * reading back shader globals, meshes, camera values and hit tests. Much of that state is shared,
 * such as TreeCollision, ShaderGlobals and the current mission, so mission settings are made
 * before the environment that reads them is staged. Frame counts matter, as results such as the
 * sky cube appear some frames after staging.
 */
#include "engine/platform/offscreen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "flight/range.h"
#include "foundation/settings/mui_data.h"
#include "menus/testing_helper.h"
#include "missions/generation/mission_generator.h"
#include "support/game_test.h"
#include "world/forest/forest_chunk.h"
#include "world/forest/forest_generator.h"
#include "world/forest/tree_collision.h"
#include "world/location/l_o_d.h"
#include "world/sky/color_setup.h"
#include "world/sky/diffuse_environment_map.h"
#include "world/sky/render_cubemap.h"
#include "world/sky/weather.h"

namespace dovrask {
namespace {

// The box is 20 high around 10, so its top is at 20, where the trees are planted; it ends 3000
// from the centre.
constexpr std::string_view kLevelGround =
    "- {name: Land, layer: Ground, at: [0, 10], BoxCollider: {size: [6000, 20, 6000]}}\n";

// Looked up anew on each call, since the clouds can be switched off and on. They must be in the
// scene, as the result of Find is dereferenced.
const MeshData& CloudMesh() {
    return Scene::Find("Environment/Clouds")->Get<MeshRenderer>()->GetMesh()->Contents();
}

TEST(Forest, SeedsKeepTheirDistanceAndGrowOnlyOnOpenGround) {
    Stage(kLevelGround);
    Stage(R"(
- {name: Lane, layer: Ground, tag: Road, at: [500, 21, 0], BoxCollider: {size: [20, 1, 20]}}
- {from: MISSIONS/FOREST_SUMMER})");
    // With the town's tree seven are asked for, and four are counted. 100 stands 16 from 116 while
    // 133 stands 17 from it, 500 is on the lane tagged Road, and 3500 is past the ground's edge at
    // 3000.
    for (const float x : {0.0f, 116.0f, 100.0f, 133.0f, 500.0f, 3500.0f}) ForestGenerator::AddTree({x, 20, 0});
    ForestGenerator::AddTreeTown({1, 20, 0});
    Step(12);

    EXPECT_EQ(ForestGenerator::instance->treesCount, 4);
    EXPECT_TRUE(TreeCollision::Check({500, 25, 0}));
    const Image& shadows = ShaderGlobals().GetTexture("_Shadows")->Pixels();
    EXPECT_NEAR(shadows.Pixel(513, 512).r, 0.3f, 0.01f);
    EXPECT_NEAR(shadows.Pixel(515, 512).r, 0.7f, 0.01f);
    EXPECT_EQ(shadows.Pixel(511, 512), kWhite);

    // A new forest starts without the trees of the one before: the hit at 500 is gone without a
    // frame in between.
    Stage("- {from: MISSIONS/FOREST_PALMS}");
    EXPECT_FALSE(TreeCollision::Check({500, 25, 0}));
}

TEST(Forest, ATreeIsHitBelowItsTopAndWithinItsCell) {
    TreeCollision::Add({105, 20, 110});
    // The tree reaches 10 above its foot at 20: a height of 30 is still a hit, 30.1 is not. The
    // points at z 119 and x 99.9 are low enough, so there the cell alone decides.
    for (const auto& [at, hit] : {std::pair(Vec3(105, 30, 115), true),
                                  {{105, 21, 119}, false},
                                  {{105, 30.1f, 110}, false},
                                  {{99.9f, 30, 110}, false}}) {
        EXPECT_EQ(TreeCollision::Check(at), hit) << at.x << ", " << at.y << ", " << at.z;
    }
    // Quarters are centred on 0, 90, 180 and 270 degrees and include their lower end: 45 is
    // already 1, and 315 wraps round to 0.
    for (const auto& [yaw, quarter] : {std::pair(44.0f, 0), {45, 1}, {134.9f, 1}, {180, 2}, {314, 3}, {315, 0}}) {
        EXPECT_EQ(ForestChunk::QuarterOf(yaw), quarter) << yaw;
    }
}

TEST(Forest, APlaneIsHurtAmongTheTreesButNotAboveThem) {
    const Object& plane = TakeOff().object();
    const Hull& hull = *plane.Get<Hull>();
    // Gives the hull points lost in a second of flight over a row of trees whose feet are that far
    // below the plane. The reset removes the row of the call before. Trees are 10 high, so at 30
    // their tops stay 20 below, and at 5 the plane flies among them.
    const auto loss = [&](float aboveGround) {
        const auto before = hull.HP;
        const Vec3 foot = plane.transform().Position() - kUp * aboveGround;
        TreeCollision::Reset();
        for (float ahead = 0; ahead < 150; ahead += 4) TreeCollision::Add(foot + kForward * ahead);
        StepSeconds(1);
        return before - hull.HP;
    };
    EXPECT_EQ(loss(30), 0);
    EXPECT_NEAR(loss(5), 18, 2);
}

TEST(Weather, PlacesTheSunAndKeepsSortedCloudsOffTheGround) {
    MissionGenerator::Current().weather = eWeather::sunSetCloudy;
    const Object& eye = Stage("- {name: Eye, at: [900, 400, 0], Camera: }\n- {from: World/Environment}");
    Stage(kLevelGround);
    Step(14);

    const Vec3 light = ShaderGlobals().GetVector("_SunDir");
    EXPECT_THAT(Weather::sun->transform().Position(), IsNear(eye.transform().Position() - 4000.0f * light, 0.1f));
    EXPECT_EQ(Weather::lightmapSunDir, glm::ivec2(-1, 0));
    ASSERT_GT(Weather::clouds, 30);
    ASSERT_EQ(std::ssize(CloudMesh().positions), 4 * Weather::clouds);
    for (const Vec3& cloud : CloudMesh().positions) EXPECT_GE(cloud.y, 369.9f);

    // Low quality switches the clouds off, which must not end their sorting for good.
    StepSeconds(0.5f);
    for (const bool low : {true, false}) {
        MUI_data::Set(eCheck::fogOff, low);
        Step(2);
        EXPECT_EQ(Scene::Find("Clouds") == nullptr, low);
        EXPECT_EQ(ShaderGlobals().GetColor("_ColorFog") == ShaderGlobals().GetColor("_ColorFogSun"), low);
    }
    eye.transform().SetPosition({-2000, 400, 1000});
    StepSeconds(3);
    // Clouds are listed from far to near so that they blend rightly, and the order must follow the
    // eye to its new place. Repeated corners pass, since only a growing distance breaks the
    // sorting.
    EXPECT_TRUE(std::ranges::is_sorted(CloudMesh().slots[0], std::greater(), [&](std::uint32_t corner) {
        return Distance(CloudMesh().positions[corner], eye.transform().Position());
    }));
}

TEST(Weather, ADesertNightStaysDarkAndCloudless) {
    MissionGenerator::Current().nightMission = true;
    MissionGenerator::Current().areaType = eCondition::desert;
    Stage("- {from: World/Environment}");
    Weather::SetDesert();
    Step(20);
    EXPECT_LT(ShaderGlobals().GetColor("_ColorFog").r, 0.3f);
    EXPECT_FALSE(Scene::Find("Clouds"));
}

TEST(ColorSetup, HandsBothCamerasTheStyleDimmedTowardsTheSunAndTakesItBackWhenSwitchedOff) {
    Object& eye = Stage(R"(
- {name: Eye, Camera: }
- {name: Mirror, Camera: }
- {name: Tester, TestingHelper: }
- {from: World/Environment}
- {from: World/ColorStyle, with: {cam: /Eye, cam2: /Mirror}})");
    ColorSetup::Set(2);
    Step(2);
    // At -1 the camera looks against the sun's forward, towards the sun, and the gain falls from 3
    // to 2.4.
    for (const auto& [way, gain] : {std::pair(-1.0f, 2.4f), {1, 3}}) {
        eye.transform().LookAlong(way * Weather::sun->transform().Forward());
        Step();
        for (const Camera* camera : Camera::All()) EXPECT_NEAR(camera->values.GetFloat("_gain"), gain, 0.001f);
    }
    // The world goes straight to the screen, graded by its own shaders.
    for (const Camera* camera : Camera::All()) {
        EXPECT_FALSE(camera->target);
        EXPECT_EQ(camera->values.GetFloat("_Contrast"),
                  Material::Find("COLOR_STYLE/COLOR_STYLE_2")->GetFloat("_Contrast"));
    }
    EXPECT_FALSE(ColorSetup::instance->quad->IsActive());

    // Has to come before the call, as an unannounced error fails the test. An unknown style also
    // takes the previous one's values back.
    ExpectError("no colour style 12");
    ColorSetup::Set(12);
    EXPECT_FALSE(eye.Get<Camera>()->values.Lookup(ShaderValues::IdOf("_Contrast")));

    ColorSetup::Set(2);
    TestingHelper::instance->dontUseColorSetup = true;
    Step();
    for (const Camera* camera : Camera::All()) EXPECT_EQ(camera->values, ShaderValues{});
}

TEST(LevelOfDetail, GoesByDistance) {
    Object& thing = Stage("- {name: Thing, L_O_D: {hiRes: Near, lowRes: Far}, children: [{name: Near}, {name: Far}]}");
    // The near version gives way between 499 and 501, and at 2001 neither is shown.
    for (const auto& [distance, near, far] :
         {std::tuple(499.0f, true, false), {501, false, true}, {2001, false, false}}) {
        thing.transform().SetPosition({distance, 0, 0});
        StepSeconds(0.4f);
        EXPECT_EQ(thing.Find("Near")->IsActive(), near) << distance;
        EXPECT_EQ(thing.Find("Far")->IsActive(), far) << distance;
    }
}

TEST(SkyCapture, TakesAFaceAFrameAfterDecodingAndShowsWhatATakingAtOnceShows) {
    const Offscreen canvas;
    Stage(R"(
- {name: Lamp, layer: Sky, at: [40, 0, 0], scale: 40, MeshRenderer: {mesh: cube, material: {from: Unlit, _Color: [1, 0, 0]}}}
- {name: Capture, RenderCubemap: {skipFrames: 0}})");
    const TexturePtr before = ShaderGlobals().GetTexture("_SkyCube");
    // The global keeps the previous cube for 11 frames and changes on the twelfth.
    Step(11);
    EXPECT_EQ(ShaderGlobals().GetTexture("_SkyCube"), before);
    Step();
    const TexturePtr spread = ShaderGlobals().GetTexture("_SkyCube");
    ASSERT_TRUE(spread && spread->Faces());
    // The lamp stands at x = 40 and is 40 wide, so it covers the middle of face 0, towards +X, and
    // is out of sight on face 1, towards -X.
    const Color red{1, 0, 0};
    EXPECT_EQ((*spread->Faces())[0].Pixel(8, 8), red);
    EXPECT_NE((*spread->Faces())[1].Pixel(8, 8), red);

    Scene::Find("Capture")->Get<RenderCubemap>()->RenderCM();
    const TexturePtr atOnce = ShaderGlobals().GetTexture("_SkyCube");
    ASSERT_NE(atOnce, spread);
    for (size_t face = 0; face < 6; ++face) EXPECT_EQ((*atOnce->Faces())[face].rgba, (*spread->Faces())[face].rgba);
}

TEST(DiffuseMap, LightFromAboveFallsOnWhatFacesUp) {
    CubeFaces surroundings;
    surroundings.fill(Image::Filled(3, 3, kBlack));
    // Face 2 looks up, face 3 down and face 0 sideways. Light from above reaches the sideways face
    // more in row 2 than in row 0, and the middle of the downward one not at all.
    surroundings[2] = Image::Filled(3, 3, {0.8f, 0.8f, 0.8f});
    const CubeFaces gathered = ConvolveDiffuse(surroundings);
    EXPECT_NEAR(gathered[2].Pixel(1, 1).r, 0.8f * 0.55f, 0.05f);
    EXPECT_GT(gathered[0].Pixel(1, 2).r, gathered[0].Pixel(1, 0).r);
    EXPECT_EQ(gathered[3].Pixel(1, 1), kBlack);
}

}  // namespace

}  // namespace dovrask
