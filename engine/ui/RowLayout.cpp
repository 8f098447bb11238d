/*
 * Places the children of an object side by side in two passes: the first collects them and adds up
 * their widths, the second sets their positions from a start chosen by the alignment. Positions
 * are computed from the current sizes on each call, so repeated calls do not add up.
 */
#include "engine/ui/RowLayout.h"

#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

constexpr EnumNames<RowAlignment, 3> kAlignments{{
    {"left", RowAlignment::Left},
    {"center", RowAlignment::Center},
    {"right", RowAlignment::Right},
}};

}  // namespace

std::string FieldCodec<RowAlignment>::read(const Json& data, RowAlignment& out, LoadContext&) {
    return readEnum(data, out, kAlignments);
}

void FieldCodec<RowAlignment>::write(RowAlignment alignment, Json& out) {
    writeEnum(alignment, kAlignments, out);
}

void RowLayout::describe(TypeBuilder<RowLayout>& t) {
    ENGINE_FIELD(t, spacing_);
    ENGINE_FIELD(t, padding_);
    ENGINE_FIELD(t, alignment_);
}

void RowLayout::arrange() {
    std::vector<UiRect*> row;
    for (std::size_t i = 0; i < transform().childCount(); ++i) {
        GameObject* child = transform().child(i)->gameObject();
        if (UiRect* rect = child->getComponent<UiRect>(); rect != nullptr && child->activeSelf()) {
            row.push_back(rect);
        }
    }
    float width = 0.0f;
    for (const UiRect* rect : row) {
        width += rect->size().x;
    }
    // There is one gap fewer than children; the empty case is kept apart because size() - 1 would
    // wrap round to a huge number.
    width += spacing_ * static_cast<float>(row.empty() ? 0 : row.size() - 1);
    const UiRect* own = getComponent<UiRect>();
    // Without a rectangle of its own the inner width equals the row's, so the slack is 0 and every
    // alignment centres the row.
    const float inner =
        (own != nullptr ? own->referenceSize().x : width + 2.0f * padding_) - 2.0f * padding_;
    const float slack = inner - width;
    // Measured from the middle: own width 400, padding 10, spacing 20 and children of 100 and 60
    // give inner 380, width 180 and slack 200. The row starts at -190 (left), -90 (center) or 10
    // (right). A row too wide makes the slack negative and sticks out on the side away from its
    // alignment.
    const float start = -inner * 0.5f + (alignment_ == RowAlignment::Left     ? 0.0f
                                         : alignment_ == RowAlignment::Center ? slack * 0.5f
                                                                              : slack);
    float x = start;
    for (UiRect* rect : row) {
        // x is the child's left edge, so half its width is added to reach its centre.
        rect->setAnchoredPosition({x + rect->size().x * 0.5f, 0.0f});
        x += rect->size().x + spacing_;
    }
}

}  // namespace engine
