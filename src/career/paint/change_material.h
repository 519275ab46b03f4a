#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"
#include "records/livery.h"

namespace dovrask {

struct PlaneColorSetup;

/// Paints a plane: as its owner says, or else in its nation's livery for the mission's climate.
class ChangeMaterial final : public Component {
public:
    static void Describe(TypeBuilder<ChangeMaterial>& type);

    static int GetNationAreaColor(eNation nation, eCondition climate) { return NationLivery(nation, climate); }
    /// For the climate of the current mission.
    static int GetNationColor(eNation nation, std::string_view planePrefab = "");

    /// Its own livery, or else its nation's for the mission's climate, whatever the type.
    int GetValidId() const { return id >= 0 ? id : GetNationColor(nation); }
    void SetColorID(int livery);
    void SetColorSetup(const PlaneColorSetup& paint);
    /// Makes the livery ahead of need, so that a squadron appears without a hitch.
    void LoadDefaultTexture() const;

    eNation nation = eNation::us;

private:
    void WhenStarted() override;
    void Wear(const MaterialPtr& material);

    std::vector<Ref<Renderer>> renderers;
    int id = -1;
    bool initialized = false;
};

}  // namespace dovrask
