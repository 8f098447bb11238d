#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LoadError;

// Reads the game's JSON data without ever throwing: a syntax fault, ill-formed UTF-8, a number
// too large for a double ("1e999") or arrays and objects nested more than 512 levels deep (which
// would exhaust the stack where documents are copied) come back as a message saying where.
class JsonText {
public:
    // On a fault returns nothing and sets error to "line L, column C: why".
    template <class J = nlohmann::json>
    static std::optional<J> parse(std::string_view text, std::string& error);

    // Reads and parses a file; on a fault error starts with the file's path ("PATH: cannot be
    // read", "PATH: is not valid JSON (line L, column C: why)").
    template <class J = nlohmann::json>
    static std::optional<J> readFile(const std::string& path, std::string& error);
    // The same, with the fault as a data file's load error: the path as its file, and "cannot be
    // read" or "is not valid JSON (line L, column C: why)" as its message.
    template <class J = nlohmann::json>
    static std::optional<J> readFile(const std::string& path, LoadError& error);
};

extern template std::optional<nlohmann::json> JsonText::parse(std::string_view, std::string&);
extern template std::optional<nlohmann::ordered_json> JsonText::parse(std::string_view,
                                                                      std::string&);
extern template std::optional<nlohmann::json> JsonText::readFile(const std::string&, std::string&);
extern template std::optional<nlohmann::ordered_json> JsonText::readFile(const std::string&,
                                                                         std::string&);
extern template std::optional<nlohmann::json> JsonText::readFile(const std::string&, LoadError&);

}  // namespace engine
