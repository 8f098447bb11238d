#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace scenefmt {

// The one layout every JSON file of the game's data is kept in, so that files written by hand,
// by tools and by several people read alike and differ only where their content does:
// - an array or object stays on one line when that line, indentation and key included, is at
//   most kLineWidth characters; otherwise each entry gets a line of its own, two spaces deeper;
// - ", " between entries, ": " after keys, keys in the order the file has them;
// - numbers as the shortest text that reads back the same, texts in UTF-8; a final newline.
class DataFormat {
public:
    static constexpr std::size_t kLineWidth = 120;

    static std::string layout(const nlohmann::ordered_json& document);

    // The text in the layout, or nothing (and why in error, with its place) when it is not
    // valid JSON or an object in it holds a key twice, which a rewrite would silently drop.
    static std::optional<std::string> format(std::string_view text, std::string& error);
};

}  // namespace scenefmt
