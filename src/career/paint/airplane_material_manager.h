#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/component.h"
#include "records/plane_color_setup.h"

namespace dovrask {

void Read(const Data& data, PlaneColorSetup& setup);

/// The content of a livery, "COLOR_PLANE/PColor_" and its id.
class PlaneColorSetupGO final : public Component {
public:
    static void Describe(TypeBuilder<PlaneColorSetupGO>& type);
    void Validate(Findings& findings) const override;

    PlaneColorSetup cSetup;
};

/// Turns paint schemes into materials: it colours the two patterns into one texture and stamps the decals on it.
class AirplaneMaterialManager {
public:
    /// An unknown livery is the British one for England.
    static const PlaneColorSetup* GetSetupByID(int id);
    /// Made once and shared by all that wear it. None for a negative id.
    static MaterialPtr Generate(int id);
    /// A new material, which goes with its last user.
    static MaterialPtr GenerateS(const PlaneColorSetup& setup);
    /// A stored paint may hold fewer than six colours: those it lacks are the livery's that the plane would wear
    /// without it, and a paint with none is that livery.
    static PlaneColorSetup Complete(const PlaneColorSetup& paint, int livery);

private:
    /// Named by the livery's id, -1 for a paint of the player's own.
    static MaterialPtr Paint(const PlaneColorSetup& setup, int id);
};

}  // namespace dovrask
