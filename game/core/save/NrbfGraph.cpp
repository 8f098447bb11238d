/*
 * Keeps a parsed stream as flat tables that refer to each other by position: objects to layouts
 * and value ranges, layouts to name and type ranges. Two id tables turn stream ids into those
 * positions. Spans returned here go stale once their table grows.
 */
#include "game/core/save/NrbfGraph.h"

namespace game::nrbf {

Graph::Graph()
    : arena_(buffer_.data(), buffer_.size()),
      objects(&arena_),
      layouts(&arena_),
      names(&arena_),
      types(&arena_),
      values(&arena_),
      elements(&arena_),
      libraries(&arena_),
      objectIds_(&arena_),
      libraryIds_(&arena_) {
    // The arena does not reuse blocks a growing vector gives up, so reserving first saves its
    // buffer.
    objects.reserve(16);
    layouts.reserve(4);
    names.reserve(16);
    types.reserve(16);
    values.reserve(16);
    elements.reserve(8);
    libraries.reserve(2);
}

void Graph::setStreamSize(std::size_t size) {
    // Every object and library record takes at least six bytes, so ids numbered from 1 upwards
    // stay below a quarter of the stream's size.
    objectIds_.setDenseLimit(size / 4 + 1);
    // This resets the id tables, so it must precede the first insert. A stream of 400 bytes gives
    // a limit of 101.
    libraryIds_.setDenseLimit(size / 4 + 1);
}

std::optional<std::string_view> Graph::libraryName(std::int32_t id) const {
    const std::uint32_t position = libraryIds_.find(id);
    if (position == IdTable::kAbsent) {
        return std::nullopt;
    }
    return libraries[position];
}

bool Graph::addLibrary(std::int32_t id, std::string_view name) {
    // The position stored is the one the push below fills; a taken id adds nothing.
    if (!libraryIds_.insert(id, static_cast<std::uint32_t>(libraries.size()))) {
        return false;
    }
    libraries.push_back(name);
    return true;
}

std::span<const std::string_view> Graph::memberNames(const ClassLayout& layout) const {
    return std::span(names).subspan(layout.firstMember, layout.memberCount);
}

std::span<const MemberType> Graph::memberTypes(const ClassLayout& layout) const {
    if (!layout.hasTypes) {
        return {};
    }
    // Types share the names' positions, so one range serves both.
    return std::span(types).subspan(layout.firstMember, layout.memberCount);
}

std::span<const Value> Graph::members(const Object& object) const {
    return std::span(values).subspan(object.firstValue, layouts[object.layout].memberCount);
}

std::span<const Element> Graph::elementRange(const Object& array) const {
    return std::span(elements).subspan(array.firstElement, array.endElement - array.firstElement);
}

}  // namespace game::nrbf
