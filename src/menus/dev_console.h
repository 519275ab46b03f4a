#pragma once

#include "engine/render/fwd.h"
#include "engine/scene/object.h"

namespace dovrask {

/// An on-screen log for testing on devices, in the top left corner of whichever interface is shown. In normal play
/// there is none.
class DevConsole final : public Component {
public:
    static void Describe(TypeBuilder<DevConsole>& type);

    /// What is written before there is a console is kept for it.
    static void Log(std::string_view text);
    static void Clear();

private:
    void WhenStarted() override;
    void LateUpdate() override;
    void Append(std::string_view text) const;

    static inline Ref<DevConsole> instance;
    static inline std::string startText;

    Ref<TextMesh> textUI;
    bool outputToGUI = true;
    bool outputToDebugLog = true;
    std::vector<std::string> filterLogPrefixes;
};

}  // namespace dovrask
