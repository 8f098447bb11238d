#include "game/core/save/NrbfGraph.h"

#include <algorithm>
#include <iterator>

namespace nrbf {

const Object* Graph::find(std::int32_t id) const {
    const auto it =
        std::lower_bound(byId_.begin(), byId_.end(), id,
                         [](const auto& entry, std::int32_t key) { return entry.first < key; });
    if (it == byId_.end() || it->first != id) {
        return nullptr;
    }
    return &objects[it->second];
}

std::optional<std::string_view> Graph::libraryName(std::int32_t id) const {
    for (const auto& [libraryId, name] : libraries) {
        if (libraryId == id) {
            return name;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Graph::index() {
    byId_.clear();
    byId_.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        byId_.emplace_back(objects[i].id, i);
    }
    std::sort(byId_.begin(), byId_.end());
    const auto duplicate =
        std::adjacent_find(byId_.begin(), byId_.end(),
                           [](const auto& a, const auto& b) { return a.first == b.first; });
    if (duplicate != byId_.end()) {
        return std::max(duplicate->second, std::next(duplicate)->second);
    }
    return std::nullopt;
}

}  // namespace nrbf
