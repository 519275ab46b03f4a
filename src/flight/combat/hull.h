#pragma once

#include "engine/scene/object.h"
#include "flight/effects/fx_kind.h"
#include "foundation/kinds.h"

namespace dovrask {

enum class eRadio;
class Missile;
class PlaneBody;

/// Whatever can be shot: its side, hit points and armour, and what happens when it is destroyed.
class Hull final : public Component {
public:
    static void Describe(TypeBuilder<Hull>& type);
    void Validate(Findings& findings) const override;

    /// The hull on the object or on its nearest ancestor that has one.
    static Hull* Get(const Object& object) { return object.GetInParents<Hull>(); }

    /// True of balloons too.
    bool IsPlane() const { return type == eHull::plane || type == eHull::baloon; }
    bool IsOnGround() const { return !IsPlane(); }
    bool IsVehicle() const { return type == eHull::vehicle || IsShip(); }
    bool IsShip() const { return type == eHull::ship; }
    bool IsBuilding() const { return type == eHull::bridge || type == eHull::building; }
    bool IsBuildingOrShip() const { return IsBuilding() || IsShip(); }
    bool IsAlive() const { return HP > 0; }
    bool IsPlayerTeam() const { return isPlayerTeam; }

    float GetHPPercent() const { return maxHP > 0 ? static_cast<float>(HP) / static_cast<float>(maxHP) : 0; }
    float GetDamage() const { return 1 - GetHPPercent(); }
    int GetAttackersCnt() const { return attackersCnt; }
    /// In the player's language.
    std::string GetName() const;

    void SetParty(eParty side) { party = side; }
    void ResetPartyIfEnemy();
    void SetObjective(bool objective) { isObjective = objective; }
    void SetDestroyCallback(Object* listener) { destroyCallbackGO = listener; }
    void SetPlayerTeam() { isPlayerTeam = true; }
    void SetHP(int points) { HP = points; }
    void RepairHull() { HP = maxHP; }
    void AddAttacker() { ++attackersCnt; }
    void RemoveAttacker() { --attackersCnt; }
    void AddToRadar();

    /// Armour takes its share, but every hit costs at least one point. The projectile decides who is credited.
    void Hit(float damage) { Hit2(nullptr, damage); }
    void Hit2(const Missile* missile, float damage);
    void HitNoArmor(float damage) { HitNoArmor2(nullptr, damage); }
    void HitNoArmor2(const Missile* missile, float damage);
    /// Blows it up at once.
    void Bum();

    eParty party = eParty::enemy;
    eHull type = eHull::vehicle;
    std::string myName;  // a text key
    bool immune = false;
    eRadarType radarType = eRadarType::none;
    int maxHP = 100;
    int armor = 0;
    eFX expl = eFX::none;
    Ref<Object> destroyedObject;  // the wreck: a template, or with `hideWreck` a child
    bool hideWreck = false;
    bool fallDownBuilding = false;
    bool scaleDestroyed = false;
    eRadio radioOnDestroyed{};
    Ref<PlaneBody> plane;
    int HP = 100;
    bool isObjective = false;
    int flakAdd = 0;                // a flak burst costs this plus one
    Ref<Object> destroyCallbackGO;  // is told "Destroyed"

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    void CallForHelp() const;
    void CreditKill(const Missile* missile);
    void AnnounceKill() const;
    void LeaveWreck() const;
    Routine JoinRadar();
    Routine Collapse();

    int attackersCnt = 0;
    bool isPlayerTeam = false;
};

}  // namespace dovrask
