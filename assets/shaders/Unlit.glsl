// A see-through picture that takes no light.
#pragma blend alpha
#include "Lib/Sprite"
