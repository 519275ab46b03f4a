// A picture that only brightens what lies behind it.
#pragma blend add
#include "Lib/Sprite"
