// A picture in the world that nothing can hide.
#pragma blend alpha
#pragma depth off
#pragma queue 4010
#include "Lib/Sprite"
