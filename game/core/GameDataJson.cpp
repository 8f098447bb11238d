/*
 * Converts GameData to JSON and back through one table, kFields, whose entries pair a field name
 * with a reader and a writer. toJson walks the table in order; fromJson first refuses unknown
 * keys, then walks the same table and requires each name to be present. parse turns text into a
 * JSON value and hands it to fromJson, turning the JSON library's parsing exceptions into
 * std::invalid_argument. The value helpers check the type before converting and report through
 * fail, so a wrong type is refused instead of being coerced.
 */
#include "game/core/GameDataJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace game {

namespace {

// Doubles hold each integer up to this magnitude exactly. The limit itself is still written as a
// number.
constexpr std::int64_t kExactJsonLimit = std::int64_t{1} << 53;

// Being noreturn, it lets the value readers end on a call to it without a return statement.
[[noreturn]] void fail(std::string_view field, const std::string& problem) {
    throw std::invalid_argument("field \"" + std::string(field) + "\" " + problem);
}

// Null and the empty string stay distinct: an absent value becomes null, an empty one becomes "".
nlohmann::ordered_json stringJson(const NullableString& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Starting from array() makes an empty list come out as [] where a default-constructed value would
// be null.
nlohmann::ordered_json listJson(const StringList& list) {
    auto array = nlohmann::ordered_json::array();
    for (const NullableString& entry : list) {
        array.push_back(stringJson(entry));
    }
    return array;
}

NullableString stringValue(const nlohmann::json& value, std::string_view name) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        fail(name, "must be a string or null");
    }
    return value.get<std::string>();
}

// Null entries keep their place in the list, so ["a", null] gives two entries, the second without
// a value. The first entry of another type ends the read, named by its zero-based index.
StringList listValue(const nlohmann::json& value, std::string_view name) {
    if (!value.is_array()) {
        fail(name, "must be an array of strings or nulls");
    }
    StringList list;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i].is_null()) {
            list.emplace_back();
        } else if (value[i].is_string()) {
            list.push_back(value[i].get<std::string>());
        } else {
            fail(name, "entry " + std::to_string(i) + " must be a string or null");
        }
    }
    return list;
}

// Accepts both forms that coinsJson writes. A number with a fraction or exponent, such as 5.0, is
// stored as floating point and so is refused even when its value is whole.
std::int64_t coinsValue(const nlohmann::json& value, std::string_view name) {
    if (value.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 arrives here
        // intact and would turn negative in the conversion below without this check.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail(name, "is beyond the 64-bit range");
        }
        return value.get<std::int64_t>();
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int64_t coins = 0;
        // from_chars skips no whitespace and takes no plus sign, and it stops quietly at the first
        // character that does not fit: "12x" yields 12 with end at the x. Comparing end with the
        // end of the text is what refuses such input; error covers overflow and text without
        // digits.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            fail(name, "must be a 64-bit integer or its decimal string, not \"" + text + "\"");
        }
        return coins;
    }
    fail(name, "must be an integer (a number, or a decimal string)");
}

// 9007199254740992 is written as a number, 9007199254740993 as the string "9007199254740993".
nlohmann::ordered_json coinsJson(std::int64_t coins) {
    if (coins > kExactJsonLimit || coins < -kExactJsonLimit) {
        return std::to_string(coins);
    }
    return coins;
}

bool flagValue(const nlohmann::json& value, std::string_view name) {
    if (!value.is_boolean()) {
        fail(name, "must be true or false");
    }
    return value.get<bool>();
}

nlohmann::ordered_json flagJson(bool flag) {
    return flag;
}

// One field of the record: its name, and how its value reads from JSON and is written back.
struct Field {
    std::string_view name;
    void (*read)(const nlohmann::json& value, std::string_view name, GameData& record);
    nlohmann::ordered_json (*write)(const GameData& record);
};

// The member pointer and both converters are template arguments, so the lambdas capture nothing
// and can convert to the plain function pointers in Field.
template <auto Member, auto readValue, auto writeValue>
constexpr Field recordField(std::string_view name) {
    return {
        name,
        [](const nlohmann::json& value, std::string_view key, GameData& record) {
            record.*Member = readValue(value, key);
        },
        [](const GameData& record) { return nlohmann::ordered_json(writeValue(record.*Member)); }};
}

// The fields in file order.
const std::array<Field, 6> kFields = {{
    recordField<&GameData::chapters, listValue, listJson>("chapters"),
    recordField<&GameData::coins, coinsValue, coinsJson>("coins"),
    recordField<&GameData::companionSkin, stringValue, stringJson>("companionSkin"),
    recordField<&GameData::skinsEnabled, listValue, listJson>("skinsEnabled"),
    recordField<&GameData::firstTimeInGame, flagValue, flagJson>("firstTimeInGame"),
    recordField<&GameData::language, stringValue, stringJson>("language"),
}};

}  // namespace

nlohmann::ordered_json GameDataJson::toJson(const GameData& record) {
    nlohmann::ordered_json json;
    for (const Field& field : kFields) {
        json[std::string(field.name)] = field.write(record);
    }
    return json;
}

GameData GameDataJson::fromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("the record must be a JSON object with the fields of GameData");
    }
    // Unknown keys are refused before missing ones are looked for, so a misspelt "coin" is
    // reported itself, not as a missing "coins".
    for (const auto& [key, value] : json.items()) {
        if (std::none_of(kFields.begin(), kFields.end(),
                         [&name = key](const Field& field) { return field.name == name; })) {
            fail(key, "is not a field of GameData");
        }
    }
    // Defaults do not show through for the fields in the table: each is overwritten below or the
    // call throws.
    GameData record = GameData::defaultRecord();
    for (const Field& field : kFields) {
        const auto value = json.find(field.name);
        if (value == json.end()) {
            fail(field.name, "is missing");
        }
        field.read(*value, field.name, record);
    }
    return record;
}

GameData GameDataJson::parse(std::string_view text) {
    // The field whose value is being read: the parser reports a number too large for every type
    // without saying where.
    std::string field;
    // Runs during parsing and remembers the latest key, so a number such as 1e999 inside the
    // "coins" value is reported under "coins". Returning true keeps the parsed element.
    const auto trackField = [&field](int, nlohmann::json::parse_event_t event,
                                     nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key) {
            field = parsed.get<std::string>();
        }
        return true;
    };
    nlohmann::json json;
    try {
        // parse_error derives from exception, so its handler has to come first.
        json = nlohmann::json::parse(text, trackField);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::invalid_argument(std::string("not JSON: ") + error.what());
    } catch (const nlohmann::json::exception& error) {
        // No key has been seen yet, as when the whole text is a single oversized number.
        if (field.empty()) {
            throw std::invalid_argument(std::string("the record is out of range: ") + error.what());
        }
        fail(field, std::string("is out of range: ") + error.what());
    }
    return fromJson(json);
}

}  // namespace game
