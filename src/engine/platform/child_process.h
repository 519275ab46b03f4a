#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dovrask {

/// A program that the game starts and owns, such as a server of its own. It is ended and reaped when the object goes,
/// and the system ends it too if the game dies first; since the system watches the thread that started it, start it
/// from the main one. No shell is involved: the arguments reach it as given.
class ChildProcess {
public:
    /// Starts the program with its standard output and error going to `output`, which is started afresh. Gives none,
    /// and a sentence on why, if the program cannot be run.
    static std::unique_ptr<ChildProcess> Start(const std::filesystem::path& program,
                                               const std::vector<std::string>& arguments,
                                               const std::filesystem::path& output, std::string& problem);

    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// The first line that the program writes, once it is whole. None if the program ends or the time runs out first.
    std::optional<std::string> FirstLine(std::chrono::milliseconds timeout);
    /// The last line that it wrote, to say why it stopped.
    std::string LastLine() const;

    bool IsRunning();
    int Id() const { return id; }

    /// Asks it to end, and kills it if it has not within a few seconds. Harmless when it has already ended.
    void Stop();

private:
    ChildProcess(int id, std::filesystem::path output) : id(id), output(std::move(output)) {}

    int id;
    bool reaped = false;
    std::filesystem::path output;
};

}  // namespace dovrask
