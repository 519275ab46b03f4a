#pragma once

#include <string>

namespace dovrask {

/// The keyboard that a phone's system slides over the picture. A port provides one; the desktop has none.
class TouchKeyboard {
public:
    enum class eStatus { visible, done, canceled, lostFocus };

    struct Options {
        std::string placeholder;
        bool email = false;
        bool secure = false;
        bool hideInput = false;  // it shows no line of its own, so the game must show what is typed
    };

    static inline TouchKeyboard* system = nullptr;

    virtual ~TouchKeyboard() = default;

    virtual void Open(const Options& options) = 0;
    virtual void Close() = 0;
    virtual eStatus Status() const = 0;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

}  // namespace dovrask
