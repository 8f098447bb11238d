#include "game/core/save/NrbfGraph.h"

#include <algorithm>
#include <iterator>

namespace nrbf {

Graph::Graph()
    : arena_(buffer_.data(), buffer_.size()),
      objects(&arena_),
      layouts(&arena_),
      names(&arena_),
      types(&arena_),
      values(&arena_),
      elements(&arena_),
      libraries(&arena_),
      layoutsByObject(&arena_),
      byId_(&arena_) {
    objects.reserve(16);
    layouts.reserve(4);
    names.reserve(16);
    types.reserve(16);
    values.reserve(16);
    elements.reserve(8);
}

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
    const auto it = libraries.find(id);
    if (it == libraries.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::span<const std::string_view> Graph::memberNames(const ClassLayout& layout) const {
    return std::span(names).subspan(layout.firstMember, layout.memberCount);
}

std::span<const MemberType> Graph::memberTypes(const ClassLayout& layout) const {
    if (!layout.hasTypes) {
        return {};
    }
    return std::span(types).subspan(layout.firstMember, layout.memberCount);
}

std::span<const Value> Graph::members(const Object& object) const {
    return std::span(values).subspan(object.firstValue, layouts[object.layout].memberCount);
}

std::span<const Element> Graph::elementRange(const Object& array) const {
    return std::span(elements).subspan(array.firstElement, array.endElement - array.firstElement);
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
