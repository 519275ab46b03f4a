/*
 * Checks how planes are painted and stood on the ground, and that their models arrive with the
 * right geometry. The paint tests stage planes, send them a livery number or a whole setup, and
 * compare the material on their meshes with what AirplaneMaterialManager generates for a number.
 * The stand and model tests read mesh points and hinge transforms instead. PartOf and Worn hide
 * where a plane keeps its parts, which changes once it has started.
 */
#include "career/paint/airplane_material_manager.h"
#include "career/paint/change_material.h"
#include "career/paint/paint_layout.h"
#include "career/paint/plane_stand.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "flight/plane/plane_body.h"
#include "missions/generation/mission_generator.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

/// A plane that has started carries its parts on its roll node.
const Object& PartOf(const Object& plane, std::string_view path) {
    // The path is tried on the plane itself and then on its first child, so the helper serves
    // before and after the start. The part must exist in one of the two.
    return *(plane.Find(path) ? plane.Find(path) : plane.Children()[0]->Find(path));
}

// The result is a shared pointer, so equality with Generate(330) means that both are one material
// object, not two that look alike.
MaterialPtr Worn(const Object& plane, std::string_view part = "near") {
    return PartOf(plane, part).Get<MeshRenderer>()->GetMaterial();
}

TEST(Paint, EveryNationHasItsOwnLiveryForEveryClimate) {
    const PlaneColorSetup* fallback = AirplaneMaterialManager::GetSetupByID(100);
    for (int nation = 0; nation <= 5; ++nation) {
        for (int climate = 0; climate < 5; ++climate) {
            // Hundreds give the nation and tens the climate: nation 3 in climate 3 is 330, the
            // livery that the winter test below expects.
            const int id = 100 * nation + 10 * climate;
            // An id without a setup of its own would get the fallback, so equality is allowed for
            // id 100 alone.
            EXPECT_EQ(AirplaneMaterialManager::GetSetupByID(id) == fallback, id == 100) << id;
        }
    }
    // Number 450 lies outside the loop, whose tens stop at 40, yet has its own setup; 5000 has
    // none and falls back to that of 100.
    EXPECT_NE(AirplaneMaterialManager::GetSetupByID(450), fallback);
    EXPECT_EQ(AirplaneMaterialManager::GetSetupByID(5000), fallback);
}

TEST(Paint, APlaneWearsItsNationsLiveryUnlessItsOwnerChooses) {
    MissionGenerator::Current().areaType = eCondition::winter;
    Object& german = Stage("- from: PLANES/Gf__BF109_E4");
    Object& italian = Stage("- from: PLANES/Gs__MC202");
    Object& owned = Stage("- from: PLANES/Gf__BF109_E4");
    // Sent before the first step, so the owner's choice must survive whatever the plane picks for
    // itself when it starts.
    owned.Send("SetColorID", 450);
    Step();

    // The distant model, a moving part and a piece of the wreck must share the material of the
    // near model, or the plane would change colours with distance or on breaking up.
    for (const auto* part : {"near", "far", "near/rudder_1", "wreck/piece_1"}) {
        EXPECT_EQ(Worn(german, part), AirplaneMaterialManager::Generate(330)) << part;
    }
    // The type's own liveries are for the player's planes; one that nobody painted is in its nation's colours.
    EXPECT_EQ(Worn(italian), AirplaneMaterialManager::Generate(330));
    EXPECT_EQ(Worn(owned), AirplaneMaterialManager::Generate(450));
    EXPECT_EQ(Worn(owned)->Name(), "Aircraft/Skin_450");

    // No livery at all leaves the plane in the one it has.
    owned.Send("SetColorID", -1);
    EXPECT_EQ(Worn(owned), AirplaneMaterialManager::Generate(450));
}

TEST(Paint, AScantOrStrangePaintStillWorksAndIsFreedWithItsLastUser) {
    MissionGenerator::Current().areaType = eCondition::england;
    Object& plane = Stage("- from: PLANES/Ef__Hurricane");
    // Each field is odd or short: one decal and one colour where a finished setup has more. The
    // plane must still get a material of its own.
    plane.Send("SetColorSetup", PlaneColorSetup{.texAid = 99, .texBid = -1, .decals = {500}, .colors = {kWhite}});
    // Held weakly, so that the test itself does not keep the material alive and the expiry check
    // below means something.
    const std::weak_ptr<Material> custom = Worn(plane);
    EXPECT_NE(custom.lock(), AirplaneMaterialManager::Generate(100));
    EXPECT_EQ(custom.lock()->Name(), "Aircraft/Skin_-1");

    // An empty setup means no paint of its own: the plane returns to livery 100 and lets go of the
    // custom material, whose last user it was.
    plane.Send("SetColorSetup", PlaneColorSetup{});
    EXPECT_EQ(Worn(plane), AirplaneMaterialManager::Generate(100));
    EXPECT_TRUE(custom.expired());
}

TEST(Paint, AScantPaintTakesTheColoursItLacksFromTheLivery) {
    const PlaneColorSetup& livery = *AirplaneMaterialManager::GetSetupByID(330);
    const Color red{1, 0, 0};
    const PlaneColorSetup scant{.texAid = 2, .texBid = 3, .decals = {500}, .colors = {red, red}};
    const PlaneColorSetup complete = AirplaneMaterialManager::Complete(scant, 330);
    EXPECT_EQ(complete.texAid, 2);
    EXPECT_EQ(complete.decals[0], 500);
    // Asserted, not just expected, because the loop below indexes all six slots.
    ASSERT_EQ(complete.colors.size(), 6);
    for (size_t slot = 0; slot < 6; ++slot)
        EXPECT_EQ(complete.colors[slot], slot < 2 ? red : livery.colors[slot]) << slot;
    // With nothing given, the texture numbers and decals come from the livery too, not just the
    // colours.
    EXPECT_EQ(AirplaneMaterialManager::Complete({}, 330), livery);
}

TEST(Paint, TheLeftSideDecalIsMirroredBothWays) {
    // The slot must be in the table, since the search result is used without a check against its
    // end.
    const auto place = std::ranges::find(kDecalPlaces, 4, &DecalPlace::slot);
    // Scaled to 512 pixels, the area starts at (303, 147) and its size is negative both ways, so
    // it runs back to (239, 83). That reversal is what mirrors the decal.
    EXPECT_EQ(place->Area().min * 512.0f, Vec2(303, 512 - 365));
    EXPECT_EQ(place->Area().Size() * 512.0f, Vec2(-64));
}

TEST(PlaneStand, PutsTheWheelsOnTheFloorOnce) {
    for (const auto* id : {"Ef__Spitfire", "Ab__B25_Mitchell", "Eb__Lancaster"}) {
        Object& shown = Stage(fmt::format("- {{from: PLANES/{}, at: [0, 20]}}", id));
        Object& parked = Stage(fmt::format("- {{from: Aircraft/Parked, with: {{id: {}}}}}", id));
        parked.Send("RestorePositionOnMission");
        Step(2);

        const Object& gear = PartOf(shown, "near/gear");
        // The lowest gear point is sought in world space, so the height and tilt of the plane both
        // count.
        float lowest = kInfinity;
        for (const Vec3& point : gear.Get<MeshRenderer>()->GetMesh()->Contents().positions) {
            lowest = std::min(lowest, TransformPoint(gear.transform().Matrix(), point).y);
        }
        EXPECT_NEAR(lowest, 20, 0.03f) << id;
        // The parked plane must end up 0.3 above the one shown at height 20, although it was also
        // told to restore its position; a second lift would break the narrow tolerance.
        EXPECT_NEAR(parked.transform().Position().y, shown.transform().Position().y + 0.3f, 0.001f) << id;
    }
}

// A slip in the change of handedness, on baking or on loading, shows as a mirrored or inside-out plane.
TEST(Model, ArrivesRightWayRoundWithItsHingesReady) {
    const Object& plane = Stage("- from: PLANES/As__F4U_Corsair");
    for (const auto* name : {"r_aileron", "r_flap", "r_elevator", "l_aileron", "l_flap", "l_elevator"}) {
        const Transform& hinge = plane.Find("near")->Find(name)->transform();
        // The first letter of the name tells the side: right-hand hinges lie at positive x,
        // left-hand ones do not. A mirrored model swaps them.
        EXPECT_EQ(hinge.Position().x > 0, name[0] == 'r') << name;
        EXPECT_LT(hinge.Forward().x, -0.9f) << name;
        // Compared as an angle difference, so that a rest angle read as 359.999 still counts as
        // zero.
        EXPECT_NEAR(DeltaAngle(0, hinge.LocalAngles().z), 0, 0.01f) << name;
    }

    const MeshData& mesh = plane.Find("near")->Get<MeshRenderer>()->GetMesh()->Contents();
    float volume = 0;
    for (size_t i = 0; i < mesh.slots[0].size(); i += 3) {
        const auto corner = [&](size_t k) { return mesh.positions[mesh.slots[0][i + k]]; };
        // Each triangle spans a tetrahedron with the origin, whose signed volume is a sixth of
        // this product. Corners (1,0,0), (0,1,0), (0,0,1) give 1/6, and swapping two gives -1/6,
        // so an inside-out mesh sums to a negative volume.
        volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
    }
    EXPECT_GT(volume, 5);
}

// A surface that reaches ahead of the axis it turns about swings out of its wing or fin, as a swept rudder turned about
// the upright once did.
TEST(Model, EveryControlSurfaceTurnsAboutItsOwnLeadingEdge) {
    constexpr float kShareAhead =
        0.2f;  // of its chord: the lip tucked into the wing, and a little more at a curved tip
    for (const ResourceFile* file : Resources::List(eResource::templates, "PLANES/")) {
        // Templates in the folder that have no PlaneBody are passed over, as are planes without a
        // near model.
        const Object* model = Templates::Find<PlaneBody>(file->key) ? &Stage("- from: " + file->key) : nullptr;
        if (!model || !model->Find("near")) continue;
        for (const Object* part : model->Find("near")->Children()) {
            const auto* renderer = part->Get<MeshRenderer>();
            const std::string_view name = part->Name();
            const bool rudder = name.starts_with("rudder");
            if (!renderer ||
                !(rudder || name.ends_with("aileron") || name.ends_with("flap") || name.ends_with("elevator")))
                continue;
            // A mesh without points leaves both at infinity, and the comparison below then fails
            // instead of passing unnoticed.
            float ahead = -kInfinity, aft = kInfinity;
            for (const Vec3& point : renderer->GetMesh()->Contents().positions) {
                ahead = std::max(ahead, rudder ? point.z : point.x);
                aft = std::min(aft, rudder ? point.z : point.x);
            }
            // The hinge axis is at zero in the part's own space. A surface from 0.2 to -1 has a
            // limit of 0.24 and passes; one from 0.3 to -1 has 0.26 and fails.
            EXPECT_LT(ahead, (ahead - aft) * kShareAhead) << file->key << " " << name;
        }
    }
}

}  // namespace
}  // namespace dovrask
