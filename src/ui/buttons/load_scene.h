#pragma once

#include "engine/scene/object.h"

namespace dovrask {

/// Loads a scene at once when it is clicked.
class MUI_click_LoadScene final : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_LoadScene>& type);
    void Validate(Findings& findings) const override;

    void Click() const;

    std::string sceneName;
};

/// Fades out and then loads a scene. Only one such change can be under way.
class MUI_click_LoadScene_Fade : public Component {
public:
    static void Describe(TypeBuilder<MUI_click_LoadScene_Fade>& type);
    void Validate(Findings& findings) const override;

    /// False, and nothing done, while another change is under way.
    static bool LoadScane(std::string_view sceneName, float fadeTime = 1);
    static bool IsLoading() { return fadeLoad; }

    void Click() const { LoadScane(sceneName, fadeTime); }

    std::string sceneName;
    float fadeTime = 1;

private:
    Routine FadeAndLoad();

    static inline Ref<MUI_click_LoadScene_Fade> fadeLoad;
};

/// The same, for a button that leads into a long load.
class MUI_click_LoadScene_Progress_Fade final : public MUI_click_LoadScene_Fade {
public:
    static void Describe(TypeBuilder<MUI_click_LoadScene_Progress_Fade>& type);
};

}  // namespace dovrask
