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

constexpr std::int64_t kExactJsonLimit = std::int64_t{1} << 53;
constexpr std::array<std::string_view, 6> kFields = {
    "chapters", "coins", "companionSkin", "skinsEnabled", "firstTimeInGame", "language"};

[[noreturn]] void fail(std::string_view field, const std::string& problem) {
    throw std::invalid_argument("field \"" + std::string(field) + "\" " + problem);
}

nlohmann::ordered_json stringJson(const NullableString& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json listJson(const StringList& list) {
    auto array = nlohmann::ordered_json::array();
    for (const NullableString& entry : list) {
        array.push_back(stringJson(entry));
    }
    return array;
}

const nlohmann::json& field(const nlohmann::json& json, std::string_view name) {
    const auto it = json.find(name);
    if (it == json.end()) {
        fail(name, "is missing");
    }
    return *it;
}

NullableString stringField(const nlohmann::json& json, std::string_view name) {
    const nlohmann::json& value = field(json, name);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (!value.is_string()) {
        fail(name, "must be a string or null");
    }
    return value.get<std::string>();
}

StringList listField(const nlohmann::json& json, std::string_view name) {
    const nlohmann::json& value = field(json, name);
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

std::int64_t coinsField(const nlohmann::json& json) {
    const nlohmann::json& value = field(json, "coins");
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            fail("coins", "is beyond the 64-bit range");
        }
        return value.get<std::int64_t>();
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int64_t coins = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            fail("coins", "must be a 64-bit integer or its decimal string, not \"" + text + "\"");
        }
        return coins;
    }
    fail("coins", "must be an integer (a number, or a decimal string)");
}

}  // namespace

nlohmann::ordered_json GameDataJson::toJson(const GameData& record) {
    nlohmann::ordered_json json;
    json["chapters"] = listJson(record.chapters);
    if (record.coins > kExactJsonLimit || record.coins < -kExactJsonLimit) {
        json["coins"] = std::to_string(record.coins);
    } else {
        json["coins"] = record.coins;
    }
    json["companionSkin"] = stringJson(record.companionSkin);
    json["skinsEnabled"] = listJson(record.skinsEnabled);
    json["firstTimeInGame"] = record.firstTimeInGame;
    json["language"] = stringJson(record.language);
    return json;
}

GameData GameDataJson::fromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("the record must be a JSON object with the fields of GameData");
    }
    for (const auto& [key, value] : json.items()) {
        if (std::find(kFields.begin(), kFields.end(), key) == kFields.end()) {
            fail(key, "is not a field of GameData");
        }
    }
    const nlohmann::json& first = field(json, "firstTimeInGame");
    if (!first.is_boolean()) {
        fail("firstTimeInGame", "must be true or false");
    }
    return GameData(listField(json, "chapters"), coinsField(json),
                    stringField(json, "companionSkin"), listField(json, "skinsEnabled"),
                    first.get<bool>(), stringField(json, "language"));
}

GameData GameDataJson::parse(std::string_view text) {
    // The field whose value is being read: the parser reports a number too large for every type
    // without saying where.
    std::string field;
    const auto trackField = [&field](int, nlohmann::json::parse_event_t event,
                                     nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key) {
            field = parsed.get<std::string>();
        }
        return true;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text, trackField);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::invalid_argument(std::string("not JSON: ") + error.what());
    } catch (const nlohmann::json::exception& error) {
        if (field.empty()) {
            throw std::invalid_argument(std::string("the record is out of range: ") + error.what());
        }
        fail(field, std::string("is out of range: ") + error.what());
    }
    return fromJson(json);
}

}  // namespace game
