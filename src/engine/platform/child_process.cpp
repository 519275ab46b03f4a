/*
 * Starts a program by fork and exec with its output going to a file, and follows it through that
 * file and its process id. A pipe tells the parent whether exec worked, so Start returns an object
 * only for a program that really began. Lines are found by reading the whole file again each time.
 * IsRunning also reaps the process, and Stop relies on it so that a process is signalled only
 * while its id is still its own.
 */
#include "engine/platform/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dovrask {
namespace {

using namespace std::chrono_literals;

constexpr auto kPollPeriod = 10ms;
constexpr auto kGraceToEnd = 3s;

/// A descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int value = -1) : value(value) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return value; }
    void Close() {
        if (value >= 0) close(value);
        // Forgetting the number keeps the destructor from closing it again, when it may already
        // belong to another file.
        value = -1;
    }

private:
    int value;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Between fork and exec only calls that are safe in a copy of a threaded program may be made: no allocation, no lock.
[[noreturn]] void BecomeProgram(const char* program, char* const* arguments, int output, int nullInput, int report,
                                pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);  // the parent died before the line above took effect

    // A blocked or ignored signal stays so across exec. Without this reset the program could
    // inherit a blocked SIGTERM, and Stop would have to wait out its grace and kill it.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);

    // The copies that dup2 makes lack the close-on-exec flag, so these three outlive exec while
    // the descriptors they came from close.
    dup2(nullInput, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execv(program, arguments);

    // Only reached if execv failed, as it does not return otherwise.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(report, &error, sizeof error);
    _exit(127);
}

}  // namespace

std::unique_ptr<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& output, std::string& problem) {
    // Close-on-exec keeps this descriptor, like the others here, from leaking into the program or
    // into others that the game starts.
    const Descriptor log(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    const Descriptor nullInput(open("/dev/null", O_RDONLY | O_CLOEXEC));
    int reportEnds[2];
    if (log.get() < 0 || nullInput.get() < 0 || pipe2(reportEnds, O_CLOEXEC) != 0) {
        problem = fmt::format("{} cannot be written: {}", output.string(), std::strerror(errno));
        return nullptr;
    }
    Descriptor reportRead(reportEnds[0]);
    Descriptor reportWrite(reportEnds[1]);

    const std::string path = program.string();
    // The words own the text that argv points into, so they must not change once it is filled. All
    // of it is made before the fork because the child may not allocate.
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // Taken before the fork, for the child to compare with getppid: a different answer there means
    // that the parent is already gone.
    const pid_t parent = getpid();
    const pid_t id = fork();
    if (id < 0) {
        problem = fmt::format("{} cannot be started: {}", path, std::strerror(errno));
        return nullptr;
    }
    if (id == 0) BecomeProgram(path.c_str(), argv.data(), log.get(), nullInput.get(), reportWrite.get(), parent);

    // The report pipe closes unread when exec succeeds, and carries errno when it fails.
    reportWrite.Close();
    int error = 0;
    ssize_t got = 0;
    // Waits until the child execs or gives up. The parent's own write end had to be closed first,
    // or the end of the pipe would never come. A read broken off by a signal is tried again.
    do got = read(reportRead.get(), &error, sizeof error);
    while (got < 0 && errno == EINTR);
    if (got == sizeof error) {
        // No object will own this child, so it is reaped here or would stay a zombie.
        waitpid(id, nullptr, 0);
        problem = fmt::format("{} cannot be started: {}", path, std::strerror(error));
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(id, output));
}

ChildProcess::~ChildProcess() {
    Stop();
}

std::optional<std::string> ChildProcess::FirstLine(std::chrono::milliseconds timeout) {
    for (const auto end = std::chrono::steady_clock::now() + timeout;;) {
        // Read before asking whether it runs, so that a line written just before it ended is still found.
        const bool running = IsRunning();
        // The file is read before the clock is asked, so even a timeout of 0 looks once.
        const std::string text = ReadAll(output);
        // Text without a newline is never returned, even when the program has ended, since it may
        // be half a line.
        if (const size_t newline = text.find('\n'); newline != text.npos) return text.substr(0, newline);
        if (!running || std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(kPollPeriod);
    }
}

std::string ChildProcess::LastLine() const {
    const std::string text = ReadAll(output);
    // Trailing line ends are skipped first: in "a\nb\r\n" the end is at 2, the newline before it
    // at 1, and the result is "b".
    const size_t end = text.find_last_not_of("\r\n");
    if (end == text.npos) return "";
    const size_t begin = text.rfind('\n', end);
    return text.substr(begin == text.npos ? 0 : begin + 1, end - (begin == text.npos ? 0 : begin + 1) + 1);
}

bool ChildProcess::IsRunning() {
    // waitpid gives 0 while the child runs, and its id or -1 otherwise. Once reaped, the id may be
    // given to another process, so it is not used again.
    if (!reaped && waitpid(id, nullptr, WNOHANG) != 0) reaped = true;
    return !reaped;
}

void ChildProcess::Stop() {
    if (!IsRunning()) return;
    kill(id, SIGTERM);
    for (const auto end = std::chrono::steady_clock::now() + kGraceToEnd; std::chrono::steady_clock::now() < end;) {
        if (!IsRunning()) return;
        std::this_thread::sleep_for(kPollPeriod);
    }
    // SIGKILL can be neither caught nor ignored, so the wait that follows may block.
    kill(id, SIGKILL);
    waitpid(id, nullptr, 0);
    reaped = true;
}

}  // namespace dovrask
