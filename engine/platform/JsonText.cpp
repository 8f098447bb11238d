#include "engine/platform/JsonText.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/reflect/LoadError.h"

namespace engine {
namespace {

// Deeper documents are refused: copying, comparing and writing them recurse once per level.
constexpr std::size_t kMaxNesting = 512;

// Builds the document from the parser's events, as the library's own reader does, but takes the
// parser's faults (with their position) as results instead of exceptions. Only the innermost
// open array or object changes, so the pointers to the open ones stay valid.
template <class J>
class DocumentBuilder {
public:
    explicit DocumentBuilder(J& root) : root_(root) {}

    bool null() { return put(nullptr); }
    bool boolean(bool value) { return put(value); }
    bool number_integer(typename J::number_integer_t value) { return put(value); }
    bool number_unsigned(typename J::number_unsigned_t value) { return put(value); }
    bool number_float(typename J::number_float_t value, const typename J::string_t&) {
        return put(value);
    }
    bool string(typename J::string_t& value) { return put(std::move(value)); }
    bool binary(typename J::binary_t& value) { return put(J::binary(std::move(value))); }
    bool start_object(std::size_t) { return open(J::object()); }
    bool key(typename J::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(J::array()); }
    bool end_array() { return close(); }

    // position is where the parser stopped, just past the faulty token; a number too large
    // (fault 406) is placed at its start, where a reader looks for it.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& fault) {
        constexpr int kNumberOverflow = 406;
        position_ =
            fault.id == kNumberOverflow ? position - std::min(position, token.size()) : position;
        std::string_view why = fault.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (const auto end = why.find("] "); end != std::string_view::npos) {
            why.remove_prefix(end + 2);
        }
        if (why.rfind("parse error", 0) == 0) {
            if (const auto colon = why.find(": "); colon != std::string_view::npos) {
                why.remove_prefix(colon + 2);
            }
        }
        reason_ = why;
        return false;
    }

    std::size_t position() const { return position_; }
    const std::string& reason() const { return reason_; }
    bool tooDeep() const { return tooDeep_; }

private:
    J* place(J value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        J& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        J& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }
    bool put(J value) {
        place(std::move(value));
        return true;
    }
    bool open(J container) {
        if (open_.size() == kMaxNesting) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    J& root_;
    std::vector<J*> open_;
    typename J::string_t key_;
    std::size_t position_ = 0;
    std::string reason_;
    bool tooDeep_ = false;
};

// Where the first array or object opens that lies kMaxNesting levels deep.
std::size_t tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            i += c == '\\' ? 1 : 0;
            inText = c != '"';
        } else if (c == '"') {
            inText = true;
        } else if ((c == '[' || c == '{') && ++depth > kMaxNesting) {
            return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// "line L, column C" of the byte at offset (both counted from 1).
std::string place(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? before.size() : before.size() - lineStart - 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column + 1);
}

}  // namespace

template <class J>
std::optional<J> JsonText::parse(std::string_view text, std::string& error) {
    J document;
    DocumentBuilder<J> builder(document);
    if (!J::sax_parse(text.begin(), text.end(), &builder)) {
        error = builder.tooDeep()
                    ? place(text, tooDeepAt(text)) + ": arrays and objects nest more than " +
                          std::to_string(kMaxNesting) + " levels deep"
                    : place(text, builder.position()) + ": " + builder.reason();
        return std::nullopt;
    }
    return document;
}

template <class J>
std::optional<J> JsonText::readFile(const std::string& path, std::string& error) {
    LoadError fault;
    std::optional<J> document = readFile<J>(path, fault);
    if (!document) {
        error = fault.text();
    }
    return document;
}

template <class J>
std::optional<J> JsonText::readFile(const std::string& path, LoadError& error) {
    error.file = path;
    const std::optional<std::string> text = FileSystem::readAll(path);
    if (!text) {
        error.message = "cannot be read";
        return std::nullopt;
    }
    std::string why;
    std::optional<J> document = parse<J>(*text, why);
    if (!document) {
        error.message = "is not valid JSON (" + why + ")";
    }
    return document;
}

template std::optional<nlohmann::json> JsonText::parse(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> JsonText::parse(std::string_view, std::string&);
template std::optional<nlohmann::json> JsonText::readFile(const std::string&, std::string&);
template std::optional<nlohmann::ordered_json> JsonText::readFile(const std::string&, std::string&);
template std::optional<nlohmann::json> JsonText::readFile(const std::string&, LoadError&);

}  // namespace engine
