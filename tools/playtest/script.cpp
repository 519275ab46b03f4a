/*
 * Splits script lines into words and feeds the lines of a script, includes among them, to a
 * callback in order. ReadScript parses each line just to skip empty ones and resolve includes,
 * then passes on the raw text. Parsing faults travel as StepFailed up to the ReadScript that holds
 * the line.
 */
#include "playtest/script.h"

#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "engine/core/strings.h"

namespace dovrask {
namespace {

std::string TakeQuoted(std::string_view& rest) {
    std::string text;
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        // A backslash at the very end leaves i at the size, so nothing is appended and the missing
        // quotation mark is reported.
        const bool escaped = rest[i] == '\\' && ++i < rest.size();
        // The position in "nrb" picks the control character, so \r gives index 1; other escaped
        // characters, such as \" and \\, stand for themselves.
        const size_t control = escaped ? std::string_view("nrb").find(rest[i]) : rest.npos;
        if (i < rest.size()) text += control == rest.npos ? rest[i] : "\n\r\b"[control];
    }
    throw StepFailed("a quotation mark is missing");
}

}  // namespace

Words::Words(std::string_view line) {
    // A # starts a comment only where a word would begin, so a#b stays one word.
    while (line = Trim(line), !line.empty() && line[0] != '#') {
        if (line[0] == '"') {
            words.push_back({TakeQuoted(line), true});
        } else {
            words.push_back({std::string(line.substr(0, line.find_first_of(" \t")))});
            line.remove_prefix(words.back().text.size());
        }
    }
}

bool Words::Accept(std::string_view phrase) {
    size_t at = next;
    for (const std::string_view wanted : Split(phrase, ' ')) {
        if (at == words.size() || words[at].quoted || words[at++].text != wanted) return false;
    }
    // Moves on only after a full match: "wait until" tried on "wait 3" takes nothing, and "wait"
    // can still be accepted.
    next = at;
    return true;
}

std::string Words::Text() {
    if (IsEmpty()) throw StepFailed("the command needs more");
    return words[next++].text;
}

float Words::Number() {
    const std::string word = Text();
    const auto number = ParseFloat(word);
    if (!number) throw StepFailed(fmt::format("'{}' is not a number", word));
    return *number;
}

int Words::Named(const EnumTable& table) {
    const std::string word = Text();
    std::string known;
    for (const auto& [name, value] : table.All()) {
        if (EqualsIgnoringCase(name, word)) return value;
        known += fmt::format(" {}", name);
    }
    throw StepFailed(fmt::format("'{}' is none of{}", word, known));
}

bool ReadScript(const std::filesystem::path& script,
                const std::function<bool(const std::string& place, const std::string& line)>& run) {
    std::ifstream file(script);
    std::istream& input = script == "-" ? std::cin : file;
    if (!input) {
        fmt::print(stderr, "{}: cannot be read\n", script.string());
        return false;
    }

    int number = 0;
    for (std::string line; std::getline(input, line);) {
        const std::string place = fmt::format("{}:{}", script.string(), ++number);
        try {
            Words words(line);
            if (words.IsEmpty()) continue;
            // An include is relative to the script that names it. A fault inside it is printed
            // there, and the false return ends the outer scripts without a second message.
            if (!(words.Accept("include") ? ReadScript(script.parent_path() / words.Text(), run) : run(place, line)))
                return false;
        } catch (const StepFailed& failure) {
            fmt::print(stderr, "{}: {}\n", place, failure.what());
            return false;
        }
    }
    return true;
}

}  // namespace dovrask
