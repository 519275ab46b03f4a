#include "engine/core/log.h"

#include <unordered_set>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace dovrask {
namespace {

constexpr size_t kLargestFile = 8 << 20;
constexpr int kOldLogsKept = 3;

spdlog::level::level_enum ToSpdlog(eLogLevel level) {
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    return levels[static_cast<int>(level)];
}

struct Outputs {
    Outputs() {
        console->set_level(spdlog::level::err);
        console->set_pattern("%l: %v");
        logger.flush_on(spdlog::level::info);
    }

    spdlog::sink_ptr console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    spdlog::logger logger{"game", console};
    std::vector<Log::Subscription*> subscriptions;
    std::unordered_set<std::string> writtenOnce;
};

thread_local Log::Held* held = nullptr;  // where this thread's lines go instead, while it holds them

// Never destroyed, so that other statics can log as they go.
Outputs& TheOutputs() {
    static auto* outputs = new Outputs;
    return *outputs;
}

// The logs of earlier runs move up one place each (log.txt to log.1.txt, and so on), and the oldest goes. If a move
// fails, as in a folder that cannot be written, the last log is added to rather than started afresh.
void KeepOldLogs(const std::filesystem::path& file) {
    const auto old = [&](int age) {
        return std::filesystem::path(file).replace_extension(fmt::format("{}{}", age, file.extension().string()));
    };
    std::error_code error;
    std::filesystem::remove(old(kOldLogsKept), error);
    for (int age = kOldLogsKept - 1; age >= 1; --age) std::filesystem::rename(old(age), old(age + 1), error);
    if (std::filesystem::file_size(file, error) > 0) std::filesystem::rename(file, old(1), error);
}

}  // namespace

void Log::Write(eLogLevel level, std::string_view line) {
    if (held) return held->lines.push_back({level, std::string(line), false});
    Outputs& outputs = TheOutputs();
    outputs.logger.log(ToSpdlog(level), line);
    // A listener may subscribe another, which moves the vector.
    for (size_t i = 0; i < outputs.subscriptions.size(); ++i) {  // NOLINT(modernize-loop-convert)
        outputs.subscriptions[i]->listener(level, line);
    }
}

void Log::WriteOnce(eLogLevel level, const std::string& line) {
    if (held) return held->lines.push_back({level, line, true});
    if (TheOutputs().writtenOnce.insert(line).second) Write(level, line);
}

void Log::Forget() {
    TheOutputs().writtenOnce.clear();
}

bool Log::OpenFile(const std::filesystem::path& file) {
    KeepOldLogs(file);
    try {
        auto sink =
            std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), kLargestFile, kOldLogsKept, false);
        sink->set_pattern("%H:%M:%S.%e %l: %v");
        TheOutputs().logger.sinks() = {TheOutputs().console, sink};
        return true;
    } catch (const spdlog::spdlog_ex&) {
        return false;
    }
}

void Log::SetConsoleLevel(eLogLevel level) {
    TheOutputs().console->set_level(ToSpdlog(level));
}

void Log::Held::Write() const {
    for (const Line& line : lines) line.once ? WriteOnce(line.level, line.text) : Log::Write(line.level, line.text);
}

Log::Holding::Holding(Held& lines) : outer(std::exchange(held, &lines)) {}

Log::Holding::~Holding() {
    held = outer;
}

Log::Subscription::Subscription(Listener listener) : listener(std::move(listener)) {
    TheOutputs().subscriptions.push_back(this);
}

Log::Subscription::~Subscription() {
    std::erase(TheOutputs().subscriptions, this);
}

}  // namespace dovrask
