#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

/// The key-value store on the device. Values live in memory and are written by one transaction on `Flush` and at
/// quit. A key holds one type; asked for another, it gives the fallback.
class Preferences {
public:
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// In sorted order.
    static std::vector<std::string> Keys();
    /// A value of any type as text.
    static std::string Show(std::string_view key);

    /// False, with a line in the log, if the changes could not be written; they are then tried again next time.
    static bool Flush();
    /// Begins writing the changes so far beside the main thread and returns at once, for a write that the frames of a
    /// change of scene can hide: the engine loads the next scene only once it is over. Until `Settle` has its outcome,
    /// `LastFault` tells of the write before; `Flush`, `FlushBehind`, `Open` and `Close` wait for it first.
    static void FlushBehind();
    /// Takes the outcome of the write that `FlushBehind` began, once it is over, or with `wait` waits for it. False if
    /// it failed, with a line in the log, as `Flush` would have been; the changes are then tried again next time.
    static bool Settle(bool wait);

    /// Why the last write of the store failed, or `none` once one has succeeded. The interface tells the player.
    enum class Fault { none, readOnly, diskFull, cannotOpen, other };
    static Fault LastFault();
    /// The damaged store files that the last `Open` set aside, by their new names.
    static const std::vector<std::filesystem::path>& SetAsideFiles();
    /// Where the store is kept; empty while it is in memory only.
    static const std::filesystem::path& Folder();

    /// Told before each write of the store file, and after it if it succeeded, on the main thread (a write behind, once
    /// it is settled): for tools that check what a kill of the game can lose.
    static void WatchWrites(std::function<void(bool written)> watcher);

    /// Reads the store in a folder. A damaged file is set aside, and the last good copy takes its place. False if no
    /// store can be kept there. Until it is opened, the store is in memory only.
    static bool Open(const std::filesystem::path& folder);
    /// Flushes, and forgets everything.
    static void Close();
};

}  // namespace dovrask
