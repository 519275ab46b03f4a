// Loads all of the game's content without running it. Further folders of baked files may be given, to be checked too.

#include "app/types.h"
#include "content-check/rules.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/engine.h"

int main(int count, char** arguments) {
    using namespace dovrask;

    int faults = 0;
    const Log::Subscription counter([&](eLogLevel level, std::string_view) { faults += level == eLogLevel::error; });

    RegisterAllTypes();
    if (!Engine::MountAssets()) Log::Error("The game's assets are missing");
    Engine::MountFixtures();
    for (int i = 1; i < count; ++i) Resources::Mount(arguments[i], arguments[i]);

    CheckLanguages();
    CheckMaterialsAndShaders();
    CheckObjects();
    CheckRoster();
    CheckUnits();
    CheckLocations();

    fmt::print("content-check: {} faults\n", faults);
    return faults == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
