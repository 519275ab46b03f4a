#pragma once

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/screen.h"

namespace dovrask {

/// The machine that the game runs on, behind `Screen`, `Application` and `Input`. This one is make-believe, with
/// plain fields for tests and play scripts to set and read; `WindowHost` is the real one.
class Host {
public:
    /// The last one made that is still alive, or else a default one.
    static Host& Current();

    Host();
    virtual ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    virtual Resolution DrawableSize() const { return display.resolution; }
    virtual int RefreshRate() const { return 60; }
    virtual void Apply(const DisplaySettings& settings) { display = settings; }
    virtual int MonitorCount() const { return 1; }
    virtual std::vector<Resolution> Resolutions(int) const {
        return {{1024, 768}, {1280, 720}, {1600, 900}, {1920, 1080}};
    }

    virtual void SetCursorVisible(bool) {}
    virtual void ConfineCursor(bool) {}
    virtual void KeepAwake(bool) {}

    virtual std::string KeyLabel(eKey key) const;
    /// Both motors of a pad, from 0 to 1, until told otherwise.
    virtual void DriveMotors(int, const Vec2&) {}

    /// Hands a web address to the system's opener. This one only notes it.
    virtual void OpenUrl(const std::string& url) { opened.push_back(url); }
    virtual std::string Clipboard() const { return clipboard; }
    virtual void SetClipboard(const std::string& text) { clipboard = text; }

    DisplaySettings display{{1280, 720}};
    float dpi = 0;
    std::string locale = "en_US";
    eOrientation deviceOrientation = eOrientation::unknown;
    eOrientation orientation = eOrientation::landscapeLeft;
    /// What was handed to the opener, in order.
    std::vector<std::string> opened;

private:
    Host* previous;
    std::string clipboard;
};

}  // namespace dovrask
