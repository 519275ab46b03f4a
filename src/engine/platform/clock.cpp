/*
 * Does calendar arithmetic by turning dates into seconds on the chrono time line and back, and
 * tells the time from the system or from a moment set by hand. While one is set, local and UTC
 * time both derive from it and from the unscaled game time that has passed since. Parsing leans on
 * formatting: a text counts only if writing its value out gives the same text.
 */
#include "engine/platform/clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/strings.h"
#include "engine/core/time.h"

namespace dovrask {
namespace {

namespace chrono = std::chrono;

std::optional<DateTime> setTo;
chrono::seconds setAheadOfUtc{};
float setAt = 0;

chrono::year_month_day DateOf(const DateTime& time) {
    return chrono::year(time.year) / time.month / time.day;
}

chrono::sys_seconds MomentOf(const DateTime& time) {
    return chrono::sys_days(DateOf(time)) + chrono::hours(time.hour) + chrono::minutes(time.minute) +
           chrono::seconds(time.second);
}

// The conversion function also tells which clock is wanted when the time is set by hand: set to
// 12:00 and 3600 seconds ahead, gmtime_r gives 11:00.
DateTime Now(std::tm* (*convert)(const std::time_t*, std::tm*)) {
    if (setTo) {
        const DateTime local = *setTo + chrono::seconds(static_cast<int>(Time::UnscaledNow() - setAt));
        return convert == gmtime_r ? local + -setAheadOfUtc : local;
    }
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    convert(&now, &parts);
    // The system counts years from 1900 and months from 0, and may show second 60 for a leap
    // second, which IsValid would refuse.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     std::min(parts.tm_sec, 59)};
}

}  // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (text.size() != DateTime{}.ToSortable().size()) return std::nullopt;
    // A field that is no number becomes -1, which no range in IsValid admits.
    const auto field = [text](size_t at, size_t length) { return ParseInt(text.substr(at, length)).value_or(-1); };
    const DateTime parsed{field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(14, 2), field(17, 2)};
    // Writing it out again catches wrong separators, which the fields skip over.
    if (!parsed.IsValid() || parsed.ToSortable() != text) return std::nullopt;
    return parsed;
}

std::string DateTime::ToSortable() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

bool DateTime::IsValid() const {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // The ranges come first, as chrono's types hold only small numbers; ok() then refuses dates
    // such as 30 February.
    return within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, 31) && DateOf(*this).ok() &&
           within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59);
}

int DateTime::DayOfYear() const {
    // 1 February at 08:00 is 31 days and 8 hours after the year began; floored and counted from 1,
    // that is day 32.
    return static_cast<int>(chrono::floor<chrono::days>(*this - DateTime{year}).count()) + 1;
}

DateTime DateTime::operator+(chrono::seconds span) const {
    // The span is clamped before it is added, so a huge one cannot overflow: a minute after
    // 9999-12-31T23:59:50 is 23:59:59.
    const auto moment =
        MomentOf(*this) + std::clamp(span, DateTime{} - *this, DateTime{9999, 12, 31, 23, 59, 59} - *this);
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const auto seconds = static_cast<int>((moment - midnight).count());
    // For example, 45296 seconds after midnight are 12:34:56.
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
            seconds / 3600,   seconds / 60 % 60,           seconds % 60};
}

chrono::seconds DateTime::operator-(const DateTime& earlier) const {
    return MomentOf(*this) - MomentOf(earlier);
}

DateTime Clock::Local() {
    return Now(localtime_r);
}

DateTime Clock::Utc() {
    return Now(gmtime_r);
}

double Clock::SecondsOf(const DateTime& time) {
    return static_cast<double>((time - DateTime{}).count());
}

double Clock::LocalSeconds() {
    double fraction = 0;
    if (setTo) {
        // Now drops the part of a second, so it is added back from the same start: 2.75 seconds
        // after Set, the clock has moved by 2 and the fraction is 0.75.
        const double since = static_cast<double>(Time::UnscaledNow() - setAt);
        fraction = since - std::floor(since);
    } else {
        const auto sinceEpoch = chrono::system_clock::now().time_since_epoch();
        fraction = chrono::duration<double>(sinceEpoch - chrono::floor<chrono::seconds>(sinceEpoch)).count();
    }
    return SecondsOf(Local()) + fraction;
}

void Clock::Set(const DateTime& now, chrono::seconds aheadOfUtc) {
    setTo = now;
    setAheadOfUtc = aheadOfUtc;
    setAt = Time::UnscaledNow();
}

void Clock::Forget() {
    // The other two values are read only while this one is set.
    setTo.reset();
}

}  // namespace dovrask
