/*
 * Declares one registration function per folder and a single call that runs them all, which main
 * makes before opening the window.
 */
#pragma once

// Each folder's component types, listed once so that data files can name them.

namespace dovrask {

void RegisterEngineTypes();
void RegisterFoundationTypes();
void RegisterInputTypes();
void RegisterUiTypes();
void RegisterFlightTypes();
void RegisterWorldTypes();
void RegisterTownTypes();
void RegisterMissionsTypes();
void RegisterCareerTypes();
void RegisterCommunityTypes();
void RegisterEditorTypes();
void RegisterMenusTypes();
void RegisterCloudTypes();
void RegisterShopTypes();

// A new folder needs a declaration above and a call here; with the declaration alone the program
// still builds, but its types stay unregistered.
inline void RegisterAllTypes() {
    RegisterEngineTypes();
    RegisterFoundationTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterFlightTypes();
    RegisterWorldTypes();
    RegisterTownTypes();
    RegisterMissionsTypes();
    RegisterCareerTypes();
    RegisterCommunityTypes();
    RegisterEditorTypes();
    RegisterMenusTypes();
    RegisterCloudTypes();
    RegisterShopTypes();
}

}  // namespace dovrask
