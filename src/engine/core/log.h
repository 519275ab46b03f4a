#pragma once

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace dovrask {

enum class eLogLevel { info, warning, error };

/// The game's log. An error means a fault in the game or its data, and fails a play script; what may well happen to
/// a player, such as having no network, is at most a warning.
class Log {
public:
    using Listener = std::function<void(eLogLevel, std::string_view line)>;

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(eLogLevel::info, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    template <class... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(eLogLevel::warning, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(eLogLevel::error, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    /// For faults met every frame: a line that has been logged this way before is dropped.
    template <class... Args>
    static void ErrorOnce(fmt::format_string<Args...> format, Args&&... args) {
        WriteOnce(eLogLevel::error, fmt::vformat(format, fmt::make_format_args(args...)));
    }

    static void Write(eLogLevel level, std::string_view line);

    /// Starts the file afresh and keeps the logs of the last three runs beside it; where they cannot be moved, adds
    /// to the last one instead. False if it cannot be written.
    static bool OpenFile(const std::filesystem::path& file);
    /// Lines of this level and above also go to standard error. At first only errors do.
    static void SetConsoleLevel(eLogLevel level);
    /// As when the program starts: each line that is written once may be written again.
    static void Forget();

    /// Hears every line for as long as it lives.
    class Subscription {
    public:
        explicit Subscription(Listener listener);
        ~Subscription();
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;

    private:
        friend Log;
        Listener listener;
    };

    /// What a thread said while it held its lines, for the thread that uses its work to write, when it does.
    class Held {
    public:
        void Write() const;

    private:
        friend Log;
        struct Line {
            eLogLevel level;
            std::string text;
            bool once;
        };
        std::vector<Line> lines;
    };

    /// While it lives, what this thread logs goes into `lines` instead: work done ahead on a thread of its own tells
    /// its faults as its result is used, as the same work done then would.
    class Holding {
    public:
        explicit Holding(Held& lines);
        ~Holding();
        Holding(const Holding&) = delete;
        Holding& operator=(const Holding&) = delete;

    private:
        Held* outer;
    };

private:
    static void WriteOnce(eLogLevel level, const std::string& line);
};

}  // namespace dovrask
