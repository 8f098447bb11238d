/*
 * Turns JSON text into the layout by reading it twice. The first reading builds an ordered tree;
 * the second streams the text through RepeatedKeyFinder, because the tree holds one value per key
 * and can no longer show a repeat. The tree then goes to a recursive writer, which tries each
 * container on one line and opens it up only when it is too wide. A failure in the parse or a
 * repeated key returns before anything is laid out.
 */
#include "tools/scenefmt/DataFormat.h"

#include <set>
#include <vector>

#include "engine/platform/JsonText.h"
#include "engine/text/Utf8.h"

namespace scenefmt {
namespace {

using Json = nlohmann::ordered_json;

// Object keys come through here too, as JSON strings, so that they get their quotes and escapes.
// The false keeps non-ASCII text as UTF-8 instead of escaping it.
std::string scalar(const Json& value) {
    return value.dump(-1, ' ', false);
}

std::string oneLine(const Json& value) {
    if (!value.is_structured()) {
        return scalar(value);
    }
    std::string text = value.is_array() ? "[" : "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        text += first ? "" : ", ";
        first = false;
        if (value.is_object()) {
            text += scalar(it.key()) + ": ";
        }
        text += oneLine(*it);
    }
    return text + (value.is_array() ? "]" : "}");
}

// Writes value where `lead` characters of its line are already taken and `trail` (a comma) will
// follow it.
void write(const Json& value, std::size_t indent, std::size_t lead, std::size_t trail,
           std::string& out) {
    // The key "size" two spaces in takes 10 characters, so a flat container of 109 plus its comma
    // makes 120 and stays on the line. One of 110 is opened up, unless it is the last entry and
    // needs no comma.
    const std::string flat = oneLine(value);
    // A scalar or an empty container has nothing to split, so it is written flat however wide the
    // line gets.
    if (!value.is_structured() || value.empty() ||
        lead + engine::Utf8::length(flat) + trail <= DataFormat::kLineWidth) {
        out += flat;
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    for (auto it = value.begin(); it != value.end(); ++it) {
        const bool last = std::next(it) == value.end();
        std::string head = inner;
        if (value.is_object()) {
            head += scalar(it.key()) + ": ";
        }
        out += head;
        write(*it, indent + 2, engine::Utf8::length(head), last ? 0 : 1, out);
        out += last ? "\n" : ",\n";
    }
    out += std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

// Finds the first object that holds a key twice, naming where it lies ("/objects/2/components/0").
class RepeatedKeyFinder : public nlohmann::json_sax<Json> {
public:
    std::optional<std::string> found;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        Level& level = levels_.back();
        level.place = name;
        if (!level.keys.insert(name).second) {
            found = "the key \"" + name + "\" appears twice in the object at " +
                    where(levels_.size() - 1);
            return false;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Level {
        bool isObject;
        std::set<std::string> keys;
        std::string place;  // the current key, or the current entry's index
        std::size_t entries = 0;
    };

    // The path of the container at depth, from the document's root.
    std::string where(std::size_t depth) const {
        // The places of the levels above depth spell the path. In {"objects": [{}, {"a": 1, "a":
        // 2}]} the root's place is objects and the array's is 1, which gives /objects/1.
        std::string path;
        for (std::size_t i = 0; i < depth; ++i) {
            path += "/" + levels_[i].place;
        }
        return path.empty() ? "the top" : path;
    }
    bool value() {
        // Inside an object key() has already set the place; an array numbers its entries from 0.
        if (!levels_.empty() && !levels_.back().isObject) {
            levels_.back().place = std::to_string(levels_.back().entries++);
        }
        return true;
    }
    bool open(bool isObject) {
        // Must come before the push, so that the new container counts as an entry of its parent
        // and not of itself.
        value();
        levels_.push_back({isObject, {}, {}, 0});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }

    std::vector<Level> levels_;
};

}  // namespace

std::string DataFormat::layout(const Json& document) {
    std::string out;
    write(document, 0, 0, 0, out);
    return out + "\n";
}

std::optional<std::string> DataFormat::format(std::string_view text, std::string& error) {
    std::optional<Json> document = engine::JsonText::parse<Json>(text, error);
    if (!document) {
        return std::nullopt;
    }
    RepeatedKeyFinder finder;
    // The result is not needed: key() returns false to stop at the first repeat, and found tells
    // of it.
    Json::sax_parse(text.begin(), text.end(), &finder);
    if (finder.found) {
        error = *finder.found;
        return std::nullopt;
    }
    return layout(*document);
}

}  // namespace scenefmt
