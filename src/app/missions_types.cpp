#include "app/types.h"
#include "campaigns/templates.h"
#include "engine/scene/type_builder.h"
#include "missions/generation/briefing.h"
#include "missions/generation/country.h"
#include "missions/generation/mission_generator.h"
#include "missions/sortie/message.h"
#include "missions/sortie/mission.h"
#include "missions/sound/music_manager.h"
#include "missions/sound/radio.h"
#include "missions/sound/sound_manager.h"
#include "missions/tutorial/highlights.h"

namespace dovrask {

void RegisterMissionsTypes() {
    RegisterTypes<MissionGenerator, CampaignTemplate, MissionTemplate, TaskTemplate, NationCampaign, Country>();
    RegisterTypes<Mission, Message, MissionCode, FuelForMission>();
    RegisterTypes<Radio, SoundManager, SoundPack, MusicManager2>();
    RegisterTypes<Tutorial, ShowWhenTutorial, ShowWhenTutorials, AnimateActionIconWhenTutorials, TutorialFinishStep,
                  HideWhentutorialBelow, TutorialHandMaterial>();
}

}  // namespace dovrask
