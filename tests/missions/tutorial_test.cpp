/*
 * Checks which lesson step a visit to the base resumes, given the mode, the missions flown and the
 * stored step, and that a finished window moves the lesson on just once.
 */
#include "missions/tutorial/tutorial.h"

#include "records/player.h"
#include "support/game_test.h"

namespace dovrask {
namespace {

TEST(Tutorial, AVisitToTheBaseResumesTheLessonByTheMissionsFlown) {
    const struct {
        bool advanced;
        int missions, stored, resumed;
    } cases[] = {
        {true, 1, 7, 10},   {true, 2, 33, 30},   {true, 3, 53, 50},  {true, 3, 64, 62},  {true, 4, 62, 54},
        {true, 4, 65, 63},  {true, 5, 63, 56},   {true, 6, 57, 57},  {false, 3, 63, 63}, {false, 4, 63, 56},
        {false, 5, 62, 55}, {true, 1, 100, 100}, {false, 3, 66, 63}, {false, 4, 58, 58},
    };
    for (const auto& [advanced, missions, stored, resumed] : cases) {
        Player::SetAdvancedMode(advanced);
        Player::SetNation(eNation::en);
        Player::Career().finishedMissions = missions;
        // The step is stored before the lesson is staged, which adjusts it while running. With
        // three missions flown, 53 goes back to 50; with six, 57 is kept.
        Tutorial::SetStep(stored);
        Object& lesson = Stage("[{name: Base, Tutorial: }]");
        Step(20);
        EXPECT_EQ(Tutorial::GetStep(), resumed) << missions << " missions, step " << stored;
        lesson.Destroy();
    }
}

TEST(Tutorial, AWindowFinishesOnlyItsOwnStep) {
    Tutorial::SetStep(eTutorial::manageResources);
    Templates::Place("Fixtures/LessonWindow");
    // The second window belongs to a step that is already over, so it must not push the lesson
    // past raiseStructures.
    Templates::Place("Fixtures/LessonWindow");
    EXPECT_TRUE(Tutorial::IsAt(eTutorial::raiseStructures));
}

}  // namespace
}  // namespace dovrask
