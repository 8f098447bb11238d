/*
 * Sets and reads back the generator's settings by field name, driven by one table. A row pairs a
 * name and a help text with a setter that checks a JSON value before storing it and, for fields in
 * use, a getter that returns it as JSON. Small factories build these pairs from member pointers.
 * setField and readConfig change a request through the table, fieldValues exports from it and
 * fieldHelp prints it. optionValue turns plain option text into the kinds of JSON value that the
 * setters test for.
 */
#include "tools/tilemap/IslandRequest.h"

#include <charconv>
#include <functional>
#include <sstream>

#include "engine/platform/FileSystem.h"
#include "engine/platform/JsonText.h"
#include "engine/reflect/FieldCodec.h"

namespace tilemap {
namespace {

using game::EnableDisable;
using game::GeneratorParametr;
using nlohmann::json;
using Setter = std::function<std::optional<std::string>(IslandRequest&, const json&)>;
using Getter = std::function<json(const IslandRequest&)>;

// How a field is read from a configuration and written back into the island's settings (no
// getter: a field the tool checks but does not use).
struct Access {
    // Returns nothing when the value was accepted. Otherwise it returns the end of a sentence such
    // as "expects a text", to which the caller adds the field's name, and leaves the request as it
    // was.
    Setter set;
    Getter get;
};

struct Field {
    const char* name;
    const char* help;
    Access access;
};

// Both ends of the range are allowed. The type is tested first because get throws on a value that
// is not a number, and the range is compared as long long so that 3000000000 is refused instead of
// being narrowed to int. A value written as 50.0 is refused too, since nlohmann stores it as a
// float.
std::optional<std::string> readInt(const json& value, int lo, int hi, int& out) {
    if (!value.is_number_integer() || value.get<long long>() < lo || value.get<long long>() > hi) {
        return "expects a whole number in " + std::to_string(lo) + ".." + std::to_string(hi);
    }
    out = value.get<int>();
    return std::nullopt;
}

// The member pointer lets one pair of lambdas serve any int setting. The captures are by value
// because the lambdas live on in the static table after this call has returned.
Access intField(int game::IslandSettings::*member, int lo, int hi) {
    return {[member, lo, hi](IslandRequest& r, const json& v) {
                return readInt(v, lo, hi, r.settings.*member);
            },
            [member](const IslandRequest& r) { return json(r.settings.*member); }};
}

std::optional<std::string> readParameter(const json& value, GeneratorParametr& out) {
    // The is_string test guards get, which would throw on another type; a value of the wrong type
    // and an unknown name thus end in the same message.
    const std::optional<GeneratorParametr> named =
        value.is_string() ? game::parameterNamed(value.get<std::string>()) : std::nullopt;
    if (!named) {
        return "expects one of " + std::string(game::parameterNames());
    }
    out = *named;
    return std::nullopt;
}

Access parameterField(GeneratorParametr game::IslandSettings::*member) {
    return {
        [member](IslandRequest& r, const json& v) { return readParameter(v, r.settings.*member); },
        [member](const IslandRequest& r) { return json(game::parameterName(r.settings.*member)); }};
}

// Accepts only the switch's names as text. A JSON true or false is refused, and so is an option
// given as true, because optionValue makes it a boolean.
Access switchField(EnableDisable game::IslandSettings::*member) {
    return {
        [member](IslandRequest& r, const json& v) -> std::optional<std::string> {
            const std::optional<EnableDisable> named =
                v.is_string() ? game::switchNamed(v.get<std::string>()) : std::nullopt;
            if (!named) {
                return "expects " + std::string(game::switchNames());
            }
            r.settings.*member = *named;
            return std::nullopt;
        },
        [member](const IslandRequest& r) { return json(game::switchName(r.settings.*member)); }};
}

// A template list: its template names, or just how many there are.
std::optional<std::string> readCount(const json& value, int& out) {
    // Only the array's length counts; its elements are not looked at. A list of three names and
    // the plain number 3 both store 3.
    if (value.is_array()) {
        out = static_cast<int>(value.size());
        return std::nullopt;
    }
    return readInt(value, 0, 1000, out);
}

Access countField(int game::PieceVariants::*member) {
    return {[member](IslandRequest& r, const json& v) { return readCount(v, r.variants.*member); },
            [member](const IslandRequest& r) { return json(r.variants.*member); }};
}

Access propListField(game::PropKind kind) {
    // The kind's numeric value is the index into propVariants, so that array needs a slot for each
    // kind used in the table.
    const auto index = static_cast<std::size_t>(kind);
    return {
        [index](IslandRequest& r, const json& v) { return readCount(v, r.propVariants[index]); },
        [index](const IslandRequest& r) { return json(r.propVariants[index]); }};
}

// A single template: only its name is checked, the tool spawns nothing.
std::optional<std::string> templateName(IslandRequest&, const json& v) {
    if (!v.is_string() && !v.is_null()) {
        return "expects a template name, or null";
    }
    return std::nullopt;
}

// The empty getter is what keeps these fields out of fieldValues. The table copies this object
// when fields() first runs, so that first call must not come before this constant is initialised;
// calls made from main onwards are fine.
const Access templateNameOnly{templateName, nullptr};

// The table is built on the first call and never changes afterwards, so the Field pointers handed
// out by fieldNamed stay valid. Its order is the order of the help output. Some help texts repeat
// the limits passed to the setter, as with 10..100 for mapSize, so change the two together.
const std::vector<Field>& fields() {
    using S = game::IslandSettings;
    using V = game::PieceVariants;
    using game::PropKind;
    static const std::vector<Field> table = {
        {"mapName",
         "name of the island's root object",
         {[](IslandRequest& r, const json& v) -> std::optional<std::string> {
              if (!v.is_string()) {
                  return "expects a text";
              }
              r.settings.mapName = v.get<std::string>();
              return std::nullopt;
          },
          [](const IslandRequest& r) { return json(r.settings.mapName); }}},
        {"mapPosition",
         "x,y,z of the root; only ground tiles follow its x and z",
         {[](IslandRequest& r, const json& v) -> std::optional<std::string> {
              float xyz[3];
              // Reads into a local array first, so a refused value leaves the old position in
              // place. Any text coming back counts as a refusal and is replaced by this message.
              if (!engine::readNumbers(v, xyz, 3, 3).empty()) {
                  return "expects three numbers x,y,z";
              }
              r.settings.mapPosition = {xyz[0], xyz[1], xyz[2]};
              return std::nullopt;
          },
          [](const IslandRequest& r) {
              const engine::Vector3& p = r.settings.mapPosition;
              return json::array({p.x, p.y, p.z});
          }}},
        {"mapSize", "cells per side, 10..100 (also --size)", intField(&S::mapSize, 10, 100)},
        {"holesCount", "how many hole patches (None: no holes)", parameterField(&S::holesCount)},
        {"holesSizes", "how large the hole patches are", parameterField(&S::holesSizes)},
        {"heightsCount", "how many hills (None: flat)", parameterField(&S::heightsCount)},
        {"heightsSizes", "how wide the hills are", parameterField(&S::heightsSizes)},
        {"maxHeight", "height limit in steps of 2 units", parameterField(&S::maxHeight)},
        {"heightSmoothing", "smooth hills and keep them off hole edges",
         switchField(&S::heightSmoothing)},
        {"additionalFilling",
         "density of trees, bushes, grass, stones, branches, logs",
         {[](IslandRequest& r, const json& v) { return readParameter(v, r.additionalFilling); },
          [](const IslandRequest& r) { return json(game::parameterName(r.additionalFilling)); }}},
        {"contentOnMap", "points of interest (start, end, special)", switchField(&S::contentOnMap)},
        {"poiCount", "number of points of interest, 2..10", intField(&S::poiCount, 2, 10)},
        {"roads", "roads between points of interest", switchField(&S::roads)},
        {"roadsBetweenPOI", "percent chance that a further pair of points is joined",
         intField(&S::roadsBetweenPOI, 0, 100)},
        {"roadsFilling", "percent of straight road cells kept", intField(&S::roadsFilling, 0, 100)},
        {"roadsFenceChance", "percent chance of each fence of a straight road piece",
         intField(&S::roadsFenceChance, 0, 100)},
        {"ladders", "ladders where the ground rises by one step", switchField(&S::ladders)},
        {"laddersChance", "percent chance that a suitable cell gets a ladder",
         intField(&S::laddersChance, 0, 100)},
        {"tiles", "ground tile templates (names, or how many)", countField(&V::tiles)},
        {"interestPointTiles", "templates of the third and later points",
         countField(&V::interestPointTiles)},
        {"laddersTiles", "ladder templates", countField(&V::laddersTiles)},
        {"roadBridges", "bridge templates (one is chosen per island)", countField(&V::roadBridges)},
        {"treesPrefabs", "tree templates", propListField(PropKind::Tree)},
        {"bushsPrefabs", "bush templates", propListField(PropKind::Bush)},
        {"grassPrefabs", "grass templates", propListField(PropKind::Grass)},
        {"littleStonesPrefabs", "little stone templates", propListField(PropKind::LittleStone)},
        {"bigStonesPrefabs", "big stone templates", propListField(PropKind::BigStone)},
        {"branchsPrefabs", "branch templates", propListField(PropKind::Branch)},
        {"logsPrefabs", "log templates", propListField(PropKind::Log)},
        {"startTile", "template of the first point (name; not used here)", templateNameOnly},
        {"endTile", "template of the second point (name; not used here)", templateNameOnly},
        {"roadStraight", "straight road template (name; not used here)", templateNameOnly},
        {"roadRotate", "corner road template (name; not used here)", templateNameOnly},
        {"roadCrossroad", "four-way road template (name; not used here)", templateNameOnly},
        {"roadTriple", "three-way road template (name; not used here)", templateNameOnly},
        {"roadEnd", "dead-end road template (name; not used here)", templateNameOnly},
        {"TapToGenerate",
         "editor request for a new island (not used here)",
         {[](IslandRequest&, const json& v) -> std::optional<std::string> {
              return v.is_boolean() ? std::nullopt
                                    : std::optional<std::string>("expects true or false");
          },
          nullptr}},
    };
    return table;
}

// Compares the whole name, upper and lower case being different, and returns null for an unknown
// one.
const Field* fieldNamed(const std::string& name) {
    for (const Field& field : fields()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace

// Replaces only the settings; the other members stay as a default-constructed request has them.
IslandRequest IslandRequest::defaults() {
    IslandRequest request;
    request.settings = game::IslandSettings::everyFeature(50);
    return request;
}

// Neither kind of message contains the field's name, so the caller must put it in front.
// readConfig does so, giving for instance: field "mapSize" expects a whole number in 10..100.
std::optional<std::string> IslandRequest::setField(const std::string& name, const json& value) {
    const Field* field = fieldNamed(name);
    if (field == nullptr) {
        return std::string("is not a field of the generator");
    }
    return field->access.set(*this, value);
}

bool IslandRequest::isField(const std::string& name) {
    return fieldNamed(name) != nullptr;
}

// Returns nothing on success. It stops at the first refused field, and fields applied before that
// keep their new values, so after an error the request may be partly changed. nlohmann's default
// object keeps its keys sorted, so fields are applied in that order and not in the file's.
std::optional<std::string> IslandRequest::readConfig(const std::string& path) {
    const std::optional<std::string> text = engine::FileSystem::readAll(path);
    if (!text) {
        return path + ": cannot be read";
    }
    std::string why;
    const std::optional<json> read = engine::JsonText::parse(*text, why);
    if (!read) {
        return path + ": not JSON (" + why + ")";
    }
    const json& document = *read;
    if (!document.is_object()) {
        return path + ": expects one object of generator fields";
    }
    for (const auto& [name, value] : document.items()) {
        // These two keys are not in the table and would be refused as unknown, so they are passed
        // over whatever their value.
        if (name == "type" || name == "enabled") {
            continue;
        }
        if (std::optional<std::string> problem = setField(name, value)) {
            return path + ": field \"" + name + "\" " + *problem;
        }
    }
    return std::nullopt;
}

json IslandRequest::fieldValues() const {
    json values = json::object();
    for (const Field& field : fields()) {
        // Calling an empty std::function throws, so fields without a getter must be skipped here.
        if (field.access.get) {
            values[field.name] = field.access.get(*this);
        }
    }
    return values;
}

std::string IslandRequest::fieldHelp() {
    std::ostringstream text;
    for (const Field& field : fields()) {
        std::string name = std::string("  --") + field.name + " VALUE";
        // Pads the name to 30 characters so that the help texts line up: the mapSize entry takes
        // 17 and gets 13 spaces. The size + 1 guarantees a space after a longer name;
        // littleStonesPrefabs, the longest so far, takes 29 and just fits.
        name.resize(std::max<std::size_t>(name.size() + 1, 30), ' ');
        text << name << field.help << "\n";
    }
    return text.str();
}

// Tries the readings in order: boolean, null, whole number, list of numbers, and plain text if
// none fits. So "50" becomes a number, "1,2,3" an array of floats, and "50x" stays text. It never
// fails; whether the kind suits a field is left to that field's setter.
json optionValue(const std::string& text) {
    if (text == "true" || text == "false") {
        return text == "true";
    }
    if (text == "null") {
        return nullptr;
    }
    long long whole = 0;
    const char* end = text.data() + text.size();
    // The number must use up the whole text. A leading plus, a space or a value too large for long
    // long fails this test, and the text goes on to the readings below.
    if (auto [ptr, ec] = std::from_chars(text.data(), end, whole);
        ec == std::errc{} && ptr == end) {
        return whole;
    }
    if (text.find(',') != std::string::npos) {
        json numbers = json::array();
        std::istringstream parts(text);
        std::string part;
        while (std::getline(parts, part, ',')) {
            char* stop = nullptr;
            const float number = std::strtof(part.c_str(), &stop);
            // An empty part, as in "1,,2", or leftover characters, as in "1,2x", make the whole
            // input count as text. strtof skips leading spaces, so "1, 2, 3" is still a list, and
            // getline yields no part after a final comma, so "1,2," gives two numbers.
            if (part.empty() || stop != part.c_str() + part.size()) {
                return text;
            }
            numbers.push_back(number);
        }
        return numbers;
    }
    return text;
}

}  // namespace tilemap
