#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dovrask {

/// Makes up ship names from lists of words. In its text each list is "@", a label line, the names and one closing
/// line; a label line may go on with structures such as "0+1": a name of list 0, then one of list 1.
class NameGenerator {
public:
    /// From "Localization/ShipNames".
    static std::string Get();

    explicit NameGenerator(std::string_view text);
    /// Empty when the text had no usable structure.
    std::string Draw() const;

private:
    void AddStructure(std::string_view text);

    std::vector<std::vector<std::string>> lists;
    std::vector<std::vector<size_t>> structures;
};

}  // namespace dovrask
