/*
 * Passes every call on to the current Host, which is looked up anew each time, so no state is kept
 * here and no answer is cached.
 */
#include "engine/platform/screen.h"

#include "engine/platform/host.h"

namespace dovrask {

int Screen::Width() {
    return Host::Current().DrawableSize().width;
}
int Screen::Height() {
    return Host::Current().DrawableSize().height;
}
float Screen::Dpi() {
    return Host::Current().dpi;
}
int Screen::RefreshRate() {
    return Host::Current().RefreshRate();
}

DisplaySettings Screen::Settings() {
    return Host::Current().display;
}
// The host may settle on other values than it is given. SdlHost turns a monitor out of range into
// 0, and raises 300x200 to 640x480 on a larger desktop, so Settings() can differ from what was
// passed.
void Screen::Apply(const DisplaySettings& settings) {
    Host::Current().Apply(settings);
}
int Screen::MonitorCount() {
    return Host::Current().MonitorCount();
}
std::vector<Resolution> Screen::Resolutions(int monitor) {
    return Host::Current().Resolutions(monitor);
}

void Screen::SetCursorVisible(bool visible) {
    Host::Current().SetCursorVisible(visible);
}
void Screen::ConfineCursor(bool confined) {
    Host::Current().ConfineCursor(confined);
}
void Screen::KeepAwake(bool awake) {
    Host::Current().KeepAwake(awake);
}

eOrientation Screen::DeviceOrientation() {
    return Host::Current().deviceOrientation;
}
eOrientation Screen::Orientation() {
    return Host::Current().orientation;
}
void Screen::SetOrientation(eOrientation orientation) {
    Host::Current().orientation = orientation;
}

}  // namespace dovrask
