/*
 * Turns YAML text into a tree of Data, each node with its file and line, and reads typed values
 * from it. Load gets the text, Parse hands it to the YAML library and Convert builds the tree; the
 * Read functions then take values from its nodes. Problems with the data are logged with their
 * line rather than thrown.
 */
#include "engine/core/data.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>

#include <yaml-cpp/yaml.h>

#include "engine/core/log.h"
#include "engine/core/strings.h"

namespace dovrask {
namespace {

// Objects remember where they were written long after the file's data is gone.
const char* KeepFileName(std::string_view name) {
    // The nodes of a set never move, so the pointer stays good as names are added. The lock is
    // there because files are also parsed on a second thread.
    static auto* names = new std::set<std::string, std::less<>>;
    static std::mutex guard;
    const std::scoped_lock lock(guard);
    return names->emplace(name).first->c_str();
}

Data Convert(const YAML::Node& node, const char* file) {
    Data data{.source = {file, node.Mark().line + 1}};
    if (node.IsScalar()) {
        data.kind = Data::eKind::text;
        data.text = node.Scalar();
    } else if (node.IsSequence()) {
        data.kind = Data::eKind::list;
        for (const YAML::Node& item : node) data.items.push_back(Convert(item, file));
    } else if (node.IsMap()) {
        data.kind = Data::eKind::map;
        for (const auto& pair : node) {
            Data entry = Convert(pair.second, file);
            entry.key = pair.first.Scalar();
            // The value may begin on a later line, so errors point at the key. The library counts
            // lines from 0.
            entry.source.line = pair.first.Mark().line + 1;
            // Both entries are kept, but Find returns the first, so the later one has no effect on
            // a lookup.
            if (data.Find(entry.key)) entry.Fail(fmt::format("'{}' is given twice", entry.key));
            data.items.push_back(std::move(entry));
        }
    }
    return data;
}

template <int N>
void ReadVector(const Data& data, Vec<N>& value) {
    if (data.IsText()) {
        value = Vec<N>(data.As<float>());
    } else if (data.IsList() && std::ssize(data.items) <= N) {
        // A shorter list sets only its first parts: [1, 2] leaves the z of a Vec3 as it was.
        for (int i = 0; i < std::ssize(data.items); ++i) ReadIfGiven(data.items[i], value[i]);
    } else {
        data.Fail(fmt::format("expected up to {} numbers", N));
    }
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t bits = 0;
    if (std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end()) return std::nullopt;
    // Six digits get full alpha: #ff8000 becomes ff8000ff, which gives about 1, 0.5, 0 and 1 once
    // divided.
    if (text.size() == 7) bits = bits << 8 | 0xff;
    return Color::Of(Vec4(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff) / 255.0f);
}

template <class T>
void Accept(const Data& data, const std::optional<T>& parsed, T& value, std::string_view expected) {
    // On failure the value keeps what it held, so a default set beforehand stands.
    if (!parsed) return data.Fail(fmt::format("expected {}, not '{}'", expected, data.text));
    value = *parsed;
}

}  // namespace

void SourceLine::Fail(std::string_view problem) const {
    Log::ErrorOnce("{}:{}: {}", file, line, problem);
}

Data Data::Load(const std::filesystem::path& file, std::string_view shownAs) {
    std::ifstream stream(file);
    if (!stream) Log::Error("{}: cannot be read", shownAs);
    std::ostringstream yaml;
    yaml << stream.rdbuf();
    return Parse(yaml.view(), shownAs);
}

Data Data::Parse(std::string_view yaml, std::string_view shownAs) {
    const char* file = KeepFileName(shownAs);
    try {
        return Convert(YAML::Load(std::string(yaml)), file);
    } catch (const YAML::Exception& error) {
        SourceLine{file, error.mark.line + 1}.Fail(error.msg);
        // A syntax error drops the whole file, and the caller gets an empty node.
        return {.source = {file, 1}};
    }
}

const Data* Data::Find(std::string_view name) const {
    const auto found = std::ranges::find(items, name, &Data::key);
    return found == items.end() ? nullptr : &*found;
}

// A missing name gives a shared empty node, so lookups can be chained without checks. Find tells a
// missing entry from an empty one.
const Data& Data::operator[](std::string_view name) const {
    static const Data nothing;
    const Data* entry = Find(name);
    return entry ? *entry : nothing;
}

// An entry with the same key is replaced where it stands. Adding one may move the others, so
// pointers from Find must not be kept across this call.
void Data::Set(Data entry) {
    kind = eKind::map;
    const auto found = std::ranges::find(items, entry.key, &Data::key);
    (found == items.end() ? items.emplace_back() : *found) = std::move(entry);
}

void Data::AllowOnly(std::initializer_list<std::string_view> keys) const {
    // A node with nothing in it passes, so a section left empty is no error.
    if (!IsMap() && !IsNothing()) return Fail("expected a map");
    for (const Data& entry : items) {
        if (std::ranges::find(keys, entry.key) == keys.end()) entry.Fail(fmt::format("unknown key '{}'", entry.key));
    }
}

void Read(const Data& data, bool& value) {
    const bool known = data.text == "true" || data.text == "false";
    Accept(data, known ? std::optional(data.text == "true") : std::nullopt, value, "true or false");
}

void Read(const Data& data, int& value) {
    Accept(data, ParseInt(data.text), value, "a whole number");
}
void Read(const Data& data, float& value) {
    Accept(data, ParseFloat(data.text), value, "a number");
}

void Read(const Data& data, std::string& value) {
    if (!data.IsText()) return data.Fail("expected a text");
    value = data.text;
}

void Read(const Data& data, Vec2& value) {
    ReadVector(data, value);
}
void Read(const Data& data, Vec3& value) {
    ReadVector(data, value);
}
void Read(const Data& data, Vec4& value) {
    ReadVector(data, value);
}

void Read(const Data& data, Color& value) {
    if (!data.IsList()) {
        Accept(data, ParseHexColor(data.text), value, "a colour");
    } else if (data.items.size() == 2) {
        // Two items are a colour and its alpha: ["#ff0000", 0.5] is half-transparent red.
        value = data.items[0].As<Color>().WithAlpha(data.items[1].As<float>());
    } else {
        value = Color::Of(data.As(kBlack.ToVector()));
    }
}

void Read(const Data& data, Curve& value) {
    auto keys = data.As<std::vector<Vec2>>();
    // Curve searches its keys by time and relies on this order. Keys at the same time pass, and
    // make a step.
    if (!std::ranges::is_sorted(keys, {}, [](const Vec2& key) { return key.x; })) {
        return data.Fail("a curve's keys must be in order of time");
    }
    value = Curve(std::move(keys));
}

void Read(const Data& data, const EnumTable& table, int& value) {
    const auto named = table.ValueOf(data.text);
    // A name is tried first, then a plain whole number. The message offers the table's first name,
    // so the table must not be empty.
    Accept(data, named ? named : ParseInt(data.text), value, fmt::format("a name such as '{}'", table.All()[0].name));
}

}  // namespace dovrask
