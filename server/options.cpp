#include "options.h"

#include <charconv>
#include <stdexcept>

#include "codec.h"

namespace dovrask::server {

const char* const kUsage =
    R"(Usage: dovrask-server --data DIR --listen HOST:PORT --access-key KEY --salt SALT [options]

Serves the game's accounts, cloud saves, community and content files over HTTPS.

  --data DIR          the server's folder: its database, certificate.pem and key.pem, content/ and outbox/
  --listen HOST:PORT  the address to take requests on, such as 127.0.0.1:8443; port 0 takes a free one
  --access-key KEY    the key that the game sends with every request
  --salt SALT         the text that the game adds to each save before its checksum
  --database URL      where to keep everything: sqlite:FILE (the default is DIR/server.db)
  --seed FILE         load the accounts, codes, scores and campaigns of FILE now (a first start loads the built-in
                      seed by itself)
  --no-seed           start empty, without the built-in seed
  --slow SECONDS      make every reply wait so long
  --fail              answer every request with an error status
  --help              show this and stop
)";

namespace {

double Seconds(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0 && value <= 600))
        throw std::invalid_argument("--slow wants a number of seconds from 0 to 600, not '" + text + "'");
    return value;
}

}  // namespace

Options ParseOptions(std::span<const std::string> arguments) {
    Options options;
    bool listen = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size() || arguments[i + 1].starts_with("--"))
                throw std::invalid_argument(option + " wants a value");
            return arguments[++i];
        };
        if (option == "--help") {
            options.help = true;
        } else if (option == "--data") {
            options.data = value();
        } else if (option == "--listen") {
            const std::string& address = value();
            const size_t colon = address.rfind(':');
            const std::optional<std::int64_t> port =
                colon == address.npos ? std::nullopt : ParseInteger(std::string_view(address).substr(colon + 1));
            if (!port || *port < 0 || *port > 65535 || colon == 0)
                throw std::invalid_argument("--listen wants HOST:PORT, such as 127.0.0.1:8443, not '" + address + "'");
            options.host = address.substr(0, colon);
            // An IPv6 address is written in brackets, and bound without them.
            if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']')
                options.host = options.host.substr(1, options.host.size() - 2);
            options.port = static_cast<int>(*port);
            listen = true;
        } else if (option == "--access-key") {
            options.accessKey = value();
        } else if (option == "--salt") {
            options.salt = value();
        } else if (option == "--database") {
            options.database = value();
            if (!options.database.starts_with("sqlite:"))
                throw std::invalid_argument("--database knows sqlite:FILE, not '" + options.database + "'");
        } else if (option == "--seed") {
            options.seed = value();
        } else if (option == "--no-seed") {
            options.noSeed = true;
        } else if (option == "--slow") {
            options.slow = Seconds(value());
        } else if (option == "--fail") {
            options.fail = true;
        } else {
            throw std::invalid_argument("unknown option '" + option + "' (see --help)");
        }
    }
    if (options.help) return options;
    if (options.data.empty()) throw std::invalid_argument("--data is missing");
    if (!listen) throw std::invalid_argument("--listen is missing");
    if (options.accessKey.empty()) throw std::invalid_argument("--access-key is missing");
    if (options.salt.empty()) throw std::invalid_argument("--salt is missing");
    if (options.seed && options.noSeed) throw std::invalid_argument("--seed and --no-seed exclude each other");
    return options;
}

}  // namespace dovrask::server
