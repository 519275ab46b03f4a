#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dovrask {

/// A date and a time of day as a calendar and a clock show them. Differences know nothing of daylight saving.
struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// From the sortable form, "1944-06-06T06:30:00".
    static std::optional<DateTime> Parse(std::string_view text);
    std::string ToSortable() const;

    /// A real date of the years 1 to 9999, with a real time of day.
    bool IsValid() const;
    /// 1 for the first of January.
    int DayOfYear() const;
    DateTime Midnight() const { return {year, month, day}; }

    /// Stops at the ends of the valid years.
    DateTime operator+(std::chrono::seconds span) const;
    std::chrono::seconds operator-(const DateTime& earlier) const;
    auto operator<=>(const DateTime&) const = default;
};

/// The wall clock, as the player's zone shows it and as it stands in UTC.
class Clock {
public:
    static DateTime Local();
    static DateTime Utc();
    /// The local time in seconds since the first moment of the year 1, with the fraction of the current second, for
    /// timers that a player may see count down.
    static double LocalSeconds();
    static double SecondsOf(const DateTime& time);

    /// For tests: from now on the local clock shows this, UTC so much earlier, and both move only with the game's
    /// unscaled time.
    static void Set(const DateTime& now, std::chrono::seconds aheadOfUtc = {});
    /// Shows the system's time again, as when the program starts.
    static void Forget();
};

}  // namespace dovrask
