#pragma once

#include <deque>
#include <map>

#include "engine/render/fwd.h"
#include "engine/scene/component.h"

namespace dovrask {

class AudioSource;

/// A line on the radio; its clips and subtitles bear its name. The hundreds group them.
NAMED_ENUM(eRadio, none, startBombingRun = 2, bombsAway, bomberMoveAway, autoFlyingHome, flyingHome, enemyPlaneAcquired,
           targetAcquired, flyingReload, missionFailedDestroyed = 89, readyForOrders, letsDoIt, roger,

           enemyFightersApproaching = 101, enemyBombersApproaching,

           bridgeDestroyed = 201, buildingDestroyed, fuelTankDestroyed, storageBuildingDestroyed, HQDestroyed,
           hangarDestroyed = 230, towerDestroyed, mineShaftDestroyed, tentDestroyed, targetDestroyed, bunkerDestroyed,

           wagonDestroyed = 301, locomotiveDestroyed, cisternDestroyed, truckDestroyed, escortDestroyed, tankDestroyed,
           flakDestroyed, fighterDestroyed = 350, bomberDestroyed, baloonDestroyed, boatDestroyed = 370,
           cutterDestroyed, destroyerDestroyed, cruiserDestroyed, carrierDestroyed, shipDestroyed, planeDestroyed,
           tanksConvoyDestroyed,

           orders_intro = 701, orders_intro_solo, orders_outro, pilotCopy, pilotCopySolo,

           objectiveFulfilled = 801, missionCompleteProtect = 830, missionCompleteAttack, missionFailedProtect,
           missionFailedBaseDestroyed, friendlyPlaneAttacked = 850, playerAttacked, protectTargetAttacked,
           protectTargetNearFail, torpedoDropped, bombDropped, rocketDropped,

           planePurchased = 901, planeRepaired, planeUpgraded, bombsLoaded, pilotRecruited, pilotAssignedToPlane,
           pilotTrained, constructionCompleted, num);

/// Speaks queued lines one after another, with subtitles. Anything may speak at any time: a scene gets its radio
/// with the first line.
class Radio final : public Component {
public:
    static void Describe(TypeBuilder<Radio>& type);

    /// The same line is dropped for a few seconds.
    static void Message(eRadio line);
    static void MessageIfFree(eRadio line);
    /// A report of a kill. All of them share one delay.
    static void MessageD(eRadio line);
    /// Orders, the tutorial and the introduction, none of which is ever dropped.
    static void MessageO(eRadio line);
    static void MessageT(std::string_view name);
    static void MessageI(std::string_view name);
    static void MessageBase(std::string_view) {}
    /// A further clip from the folder of the last line.
    static void PlayFile(std::string_view name, eRadio delayType = eRadio::none);

    static void Stop();
    /// Lifts the subtitle clear of a window that rises from the bottom of the screen to this height, in the world;
    /// with none it goes back down.
    static void KeepClearOf(std::optional<float> windowTop);
    static void ResetDelay(eRadio line) { lastPlayTimes.erase(line); }
    /// The voice set, such as "EN".
    static std::string_view GetRadioDir();
    static void Init();

    /// As when the program starts: nothing queued or said.
    static void Forget();

private:
    void WhenCreated() override;
    void Update() override;

    void Speak(const std::string& entry);
    void SetSubtitle(std::string_view words) const;
    void FitPlate() const;
    void Place() const;
    static void Queue(std::string_view folder, std::string_view name, eRadio delayType);
    static int GetMaxVersion(const std::string& entry);

    static inline Ref<Radio> instance;
    static inline std::deque<std::string> radioList;  // folders with clip names
    static inline std::string dir;
    static inline std::map<eRadio, float> lastPlayTimes;
    static inline std::optional<float> windowBelow;  // the top of the window that the subtitle keeps above

    Ref<AudioSource> audios;
    std::vector<Ref<TextMesh>> subtitles;  // the line and its shadow
    Ref<Object> plate;                     // behind the line, where it may cross a window
    Vec3 home;                             // where the subtitle sits when nothing rises under it
    bool showSubtitles = true;
};

}  // namespace dovrask
