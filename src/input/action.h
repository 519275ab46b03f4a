#pragma once

#include "engine/core/named_enum.h"

namespace dovrask {

/// What the player can ask for, whichever key, button or stick is bound to it.
NAMED_ENUM(eAction, none, FlyHorizontal, FlyVertical, Accelerate, LookBack_unused, Aim, ShootPrimary, Shoot20mm,
           SwitchGunBomb, LaunchRocket, DropTorpedo, MissileView, PlanesList, NextPlane, Pause, Menu, SwitchBackCannons,
           UI_Selection_AxisX, UI_Selection_AxisY, UI_Selection_Up, UI_Selection_Down, UI_Selection_Left,
           UI_Selection_Right, UI_Action_OK, UI_Action_Cancel, UI_Action_Context1, UI_Action_Context2,
           UI_Action_Context3, UI_Action_Context4, UI_Action_Prev, UI_Action_Next, UI_BaseCamera_AxisX,
           UI_BaseCamera_AxisY, UI_BaseCamera_Zoom, num);

}  // namespace dovrask
