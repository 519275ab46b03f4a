#pragma once

#include <string>
#include <string_view>

namespace dovrask::server {

/// Word for word between the game's languages, with a small table of our own; a word it does not know stays.
std::string Translate(std::string_view text, std::string_view from, std::string_view to);
/// The reply that the editor's translate button reads.
std::string TranslationReply(std::string_view translated);

}  // namespace dovrask::server
