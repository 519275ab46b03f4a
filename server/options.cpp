/*
 * Turns the command line into an `Options` value, or throws `std::invalid_argument`, whose message
 * `main` prints before it ends with status 2. `ParseOptions` walks the arguments once and looks
 * each up first among the switches, which stand alone, then among the settings, whose functions
 * receive the next argument and store it, converted and range-checked where it is a number or an
 * address. Whether something is missing or excludes something else is judged only after the walk,
 * so different options may come in either order.
 */
#include "options.h"

#include <charconv>
#include <map>
#include <stdexcept>

#include "codec.h"

namespace dovrask::server {

// The defaults 120 and 32 are written out here, while those in force come from `kRefusalsAMinute`
// and `kConnectionsAtOnce`; a change of one needs the other.
const char* const kUsage =
    R"(Usage: dovrask-server --data DIR --listen HOST:PORT --access-key KEY --salt SALT [options]

Serves the game's accounts, cloud saves, community and content files over HTTPS.

  --data DIR          the server's folder: its database, certificate.pem and key.pem, content/ and outbox/
  --listen HOST:PORT  the address to take requests on, such as 127.0.0.1:8443; port 0 takes a free one
  --access-key KEY    the key that the game sends with every request
  --salt SALT         the text that the game adds to each save before its checksum
  --database URL      where to keep everything: sqlite:FILE (the default is DIR/server.db), or a PostgreSQL
                      database that several servers may share, as postgresql://USER@HOST/NAME or any other
                      postgresql:// address that libpq takes
  --seed FILE         load the accounts, codes, scores and campaigns of FILE now (a first start loads the built-in
                      seed by itself)
  --no-seed           start empty, without the built-in seed
  --refusals N        refused requests that one client address may send in a minute; past them, its requests are
                      turned away until its budget refills (default 120; 0 turns nobody away)
  --connections N     connections that one client address may hold at once; past them, its new ones are closed
                      at once (default 32; 0 limits nobody)
  --slow SECONDS      make every reply wait so long
  --fail              answer every request with an error status
  --help              show this and stop
)";

namespace {

// The number must fill the whole text: in "1.5s" the parse stops at the "s", short of the end, and
// the value is refused. The range test is negated so that "nan", which `from_chars` accepts, fails
// it too.
double Seconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 600))
        throw std::invalid_argument("--slow wants a number of seconds from 0 to 600, not '" + text + "'");
    return value;
}

// The upper bound also keeps the cast to `int` lossless. `option` serves only the message.
int Count(std::string_view option, const std::string& text) {
    const std::optional<std::int64_t> value = ParseInteger(text);
    if (!value || *value < 0 || *value > 1000000)
        throw std::invalid_argument(std::string(option) + " wants a number from 0 to 1000000, not '" + text + "'");
    return static_cast<int>(*value);
}

// Splits at the last colon, since an IPv6 host has colons of its own: "[::1]:8443" gives the host
// "::1" and port 8443. Text without a colon has no port and ends in the same error as a bad one,
// and so does ":8443", whose host is empty.
void SetAddress(Options& options, const std::string& address) {
    const size_t colon = address.rfind(':');
    const std::optional<std::int64_t> port =
        colon == address.npos ? std::nullopt : ParseInteger(std::string_view(address).substr(colon + 1));
    if (colon == 0 || !port || *port < 0 || *port > 65535)
        throw std::invalid_argument("--listen wants HOST:PORT, such as 127.0.0.1:8443, not '" + address + "'");
    options.host = address.substr(0, colon);
    // An IPv6 address is written in brackets, and bound without them.
    if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
        options.host = options.host.substr(1, options.host.size() - 2);
    options.port = static_cast<int>(*port);
}

using Switch = void (*)(Options&);
using Setting = void (*)(Options&, const std::string&);

// Looked up before `kSettings`, so a name placed in both tables would act as a switch and leave
// its value to be read as an option.
const std::map<std::string_view, Switch> kSwitches = {
    {"--help", [](Options& o) { o.help = true; }},
    {"--no-seed", [](Options& o) { o.noSeed = true; }},
    {"--fail", [](Options& o) { o.fail = true; }},
};

// Each function overwrites what it sets, so of an option given twice the last value holds.
const std::map<std::string_view, Setting> kSettings = {
    {"--data", [](Options& o, const std::string& v) { o.data = v; }},
    {"--listen", SetAddress},
    {"--access-key", [](Options& o, const std::string& v) { o.accessKey = v; }},
    {"--salt", [](Options& o, const std::string& v) { o.salt = v; }},
    {"--database", [](Options& o, const std::string& v) { o.database = v; }},
    {"--seed", [](Options& o, const std::string& v) { o.seed = v; }},
    {"--slow", [](Options& o, const std::string& v) { o.slow = Seconds(v); }},
    {"--refusals", [](Options& o, const std::string& v) { o.refusalsAMinute = Count("--refusals", v); }},
    {"--connections", [](Options& o, const std::string& v) { o.connectionsAtOnce = Count("--connections", v); }},
};

}  // namespace

Options ParseOptions(std::span<const std::string> arguments) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (const auto found = kSwitches.find(option); found != kSwitches.end()) {
            found->second(options);
        } else if (const auto setting = kSettings.find(option); setting != kSettings.end()) {
            // A value that starts with two dashes counts as forgotten: `--salt --fail` is reported
            // instead of taking "--fail" for the salt. One dash passes, so `--slow -1` gets the
            // range message of `Seconds`.
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
                throw std::invalid_argument(option + " wants a value");
            // The increment steps over the value, which the loop would otherwise look up as an
            // option.
            setting->second(options, arguments[++i]);
        } else {
            throw std::invalid_argument("unknown option '" + option + "' (see --help)");
        }
    }
    // Help needs none of the required options, but a faulty argument anywhere on the line has
    // thrown by now.
    if (options.help) return options;
    if (options.data.empty()) throw std::invalid_argument("--data is missing");
    // The host stands for the port as well, because `SetAddress` sets both or throws.
    if (options.host.empty()) throw std::invalid_argument("--listen is missing");
    if (options.accessKey.empty()) throw std::invalid_argument("--access-key is missing");
    if (options.salt.empty()) throw std::invalid_argument("--salt is missing");
    if (options.seed && options.noSeed) throw std::invalid_argument("--seed and --no-seed exclude each other");
    return options;
}

}  // namespace dovrask::server
