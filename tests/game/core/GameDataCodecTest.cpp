/*
 * Checks the save codec from both sides, against fixture files and against streams assembled by
 * hand. Fixture pairs, a .by stream and a .json beside it, fix what decoding must give and which
 * bytes encoding must produce. Other cases patch bytes of default.by through replaced and withByte
 * or build streams with StreamBuilder, then look at the status, record or error offset of the
 * LoadResult. The patches rely on the exact layout and object ids of default.by, so rewriting that
 * fixture in another form means revisiting the byte patterns and offsets here.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/GameDataCodec.h"
#include "game/core/GameDataJson.h"
#include "game/core/save/NrbfReader.h"

#include "tests/game/core/StreamBuilder.h"

namespace game::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kFixtureFolder = std::string(TANDEM_TEST_DATA) + "/save";
// Hand-built streams have to carry this exact text: a record whose library name differs by one
// letter is expected to be a read error, not a stream without a record.
constexpr std::string_view kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The text is 127 characters long, so its length prefix is the single byte 0x7F, which the
// listRecord pattern further down includes.
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, "
    "Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

// EXPECT is used because ASSERT needs a function returning void. A file that can't be opened marks
// the test as failed and still yields an empty vector, so callers go on with no bytes. Binary mode
// keeps line ends as they are on disk.
Bytes readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file) << path;
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

std::string readText(const std::string& path) {
    const Bytes bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

Bytes asBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// Returns the offset of a match counted from 1. Each further search starts one byte after the last
// match, so overlapping matches count: in {1, 1, 1} the pattern {1, 1} has its second occurrence
// at 1. A missing pattern records a failure and returns 0, a value that is also a valid offset, so
// the failure is the only sign of it.
std::size_t find(const Bytes& bytes, const Bytes& pattern, int occurrence = 1) {
    auto it = bytes.begin();
    for (int i = 0; i < occurrence; ++i) {
        it = std::search(i == 0 ? bytes.begin() : it + 1, bytes.end(), pattern.begin(),
                         pattern.end());
        if (it == bytes.end()) {
            ADD_FAILURE() << "pattern not found";
            return 0;
        }
    }
    return static_cast<std::size_t>(it - bytes.begin());
}

// A copy of bytes with the occurrence-th match of pattern replaced.
Bytes replaced(const Bytes& bytes, const Bytes& pattern, const Bytes& replacement,
               int occurrence = 1) {
    Bytes result = bytes;
    const std::size_t at = find(bytes, pattern, occurrence);
    // Erasing first and then inserting at the same offset lets the replacement have another
    // length, as when a five-byte reference becomes a one-byte null. Bytes before the match keep
    // their offsets, which is why expected error offsets can be worked out on the unpatched file;
    // bytes after it may move.
    result.erase(result.begin() + static_cast<std::ptrdiff_t>(at),
                 result.begin() + static_cast<std::ptrdiff_t>(at + pattern.size()));
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(),
                  replacement.end());
    return result;
}

// Uses at() so that an offset outside the stream throws and fails the test instead of writing
// beyond the vector.
Bytes withByte(const Bytes& bytes, std::size_t at, std::uint8_t value) {
    Bytes result = bytes;
    result.at(at) = value;
    return result;
}

// The record of a fixture, from the JSON beside it; nullopt when it holds no record.
std::optional<GameData> expectedRecord(const std::string& stem) {
    const auto json = nlohmann::json::parse(readText(kFixtureFolder + "/" + stem + ".json"));
    // The key "result" marks a fixture that decodes to no record. It can't be confused with a
    // record, because the record parser rejects names that are not fields.
    if (json.contains("result")) {
        return std::nullopt;
    }
    return GameDataJson::fromJson(json);
}

TEST(GameDataCodec, EveryFixtureDecodesToItsJson) {
    int fixtures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFixtureFolder)) {
        if (entry.path().extension() != ".by") {
            continue;
        }
        ++fixtures;
        const std::string stem = entry.path().stem().string();
        SCOPED_TRACE(stem);
        const auto json = nlohmann::json::parse(readText(kFixtureFolder + "/" + stem + ".json"));
        const LoadResult result = GameDataCodec::decode(readBytes(entry.path().string()));
        // For a fixture without a record, "no-record" selects NoRecord and any other value of
        // "result" means ReadError.
        if (json.contains("result")) {
            const auto expected = json["result"] == "no-record" ? LoadResult::Status::NoRecord
                                                                : LoadResult::Status::ReadError;
            EXPECT_EQ(result.status(), expected) << result.errorText();
            continue;
        }
        ASSERT_TRUE(result.hasRecord()) << result.errorText();
        EXPECT_EQ(result.record(), GameDataJson::fromJson(json));
        // Compares text, not values, so key order, number form and the single final newline of the
        // JSON writer are fixed as well. A change of layout in toJson fails here even when the
        // record is equal.
        EXPECT_EQ(GameDataJson::toJson(result.record()).dump() + "\n",
                  readText(kFixtureFolder + "/" + stem + ".json"));
    }
    // Without this count an empty folder would pass, since the loop body would never run. Adding
    // or removing a .by fixture means changing the number.
    EXPECT_EQ(fixtures, 6);
}

// A record prepared by hand that is not one says which field is wrong, and gives no record.
TEST(GameDataCodec, RecordJsonThatDoesNotFitNamesTheField) {
    // Five of the six fields, without braces and without "chapters", so that a case can put its
    // own start in front. With only braces added it becomes the case of the missing field.
    const std::string good =
        R"("coins": 5, "companionSkin": null, "skinsEnabled": [], "firstTimeInGame": true, )"
        R"("language": "en")";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"[]", "the record must be a JSON object"},
        {R"({"chapters": [], "coin": 5, )" + good + "}", R"(field "coin" is not a field)"},
        {R"({)" + good + "}", R"(field "chapters" is missing)"},
        {R"({"chapters": ["a", 3], )" + good + "}", R"(field "chapters" entry 1 must be a string)"},
        {R"({"chapters": [], "coins": 1.5, "companionSkin": null, "skinsEnabled": [], )"
         R"("firstTimeInGame": true, "language": "en"})",
         R"(field "coins" must be an integer)"},
        {R"({"chapters": [], "coins": "12x", "companionSkin": null, "skinsEnabled": [], )"
         R"("firstTimeInGame": true, "language": "en"})",
         R"(field "coins" must be a 64-bit integer or its decimal string)"},
        {R"({"chapters": [], "coins": 18446744073709551615, "companionSkin": null, )"
         R"("skinsEnabled": [], "firstTimeInGame": true, "language": "en"})",
         R"(field "coins" is beyond the 64-bit range)"},
        {R"({"chapters": [], "coins": 5, "companionSkin": null, "skinsEnabled": [], )"
         R"("firstTimeInGame": "yes", "language": "en"})",
         R"(field "firstTimeInGame" must be true or false)"},
        {R"({"chapters": [], "coins": 5, "companionSkin": 7, "skinsEnabled": [], )"
         R"("firstTimeInGame": true, "language": "en"})",
         R"(field "companionSkin" must be a string or null)"},
    };
    for (const auto& c : cases) {
        // An exception of another type is not caught here and fails the test, so callers may count
        // on std::invalid_argument for text that is valid JSON but not a record.
        try {
            GameDataJson::parse(c.text);
            ADD_FAILURE() << "read " << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
    }
    // Coins beyond what JSON readers keep exactly are written as a decimal string and read back.
    GameData rich = GameData::defaultRecord();
    // The smallest 64-bit value has no positive counterpart in the same type, so a writer or
    // reader that negates it to handle the sign would overflow. Parsing the text again also covers
    // the decimal-string form of coins.
    rich.coins = std::numeric_limits<std::int64_t>::min();
    const std::string text = GameDataJson::toJson(rich).dump();
    EXPECT_NE(text.find(R"("coins":"-9223372036854775808")"), std::string::npos) << text;
    EXPECT_EQ(GameDataJson::parse(text), rich);
}

// The standard writer shares a string only when it is the same object. Our writer shares equal
// strings (as the game's records always had them) or writes each: either way the bytes must be the
// standard writer's.
TEST(GameDataCodec, EncodingGivesTheStandardWritersBytes) {
    const struct {
        const char* stem;
        nrbf::StringSharing sharing;
    } cases[] = {
        {"default", nrbf::StringSharing::ShareEqual},
        {"distinct-strings", nrbf::StringSharing::WriteEach},
        {"list-added-5", nrbf::StringSharing::WriteEach},
        {"null-entry-middle", nrbf::StringSharing::WriteEach},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        const auto record = expectedRecord(c.stem);
        ASSERT_TRUE(record);
        EXPECT_EQ(GameDataCodec::encode(*record, c.sharing),
                  readBytes(kFixtureFolder + "/" + c.stem + ".by"));
    }
    // The default record holds "skin01" twice, as the companion skin and as a list entry, so
    // sharing shows in its bytes. Leaving out the sharing argument has to give the same file as
    // ShareEqual gave above.
    EXPECT_EQ(GameDataCodec::encode(GameData::defaultRecord()),
              readBytes(kFixtureFolder + "/default.by"));
}

TEST(GameDataCodec, RecordsSurviveARoundTrip) {
    // 300 nulls don't fit a run whose count is one byte, which ends at 255, so the writer needs a
    // wider count or several runs. The string behind them shows whether the reader resumes at the
    // right entry.
    const StringList manyNulls = [] {
        StringList list(300);
        list.push_back("after 300 nulls");
        return list;
    }();
    // The records cover both ends of the coin range, empty lists, an empty string as distinct from
    // an absent one, a lone null entry, text of several bytes per character, and one string used
    // in lists and single fields alike.
    const GameData records[] = {
        GameData({"Tutorial 01"}, 0, std::nullopt, {"skin01"}, true, std::nullopt),
        GameData({}, 7, "skin01", {}, false, "jp"),
        GameData({"a", std::nullopt, std::nullopt, "a"}, std::numeric_limits<std::int64_t>::min(),
                 "a", {std::nullopt}, true, "a"),
        GameData(manyNulls, std::numeric_limits<std::int64_t>::max(), "", {""}, false, "pt-br"),
        GameData({"Capítulo 01", "第一章", "🐦"}, -1, "skin02", {"skin01", "skin02"}, false, "ch"),
    };
    for (const GameData& record : records) {
        for (const auto sharing :
             {nrbf::StringSharing::ShareEqual, nrbf::StringSharing::WriteEach}) {
            const LoadResult result = GameDataCodec::decode(GameDataCodec::encode(record, sharing));
            ASSERT_TRUE(result.hasRecord()) << result.errorText();
            EXPECT_EQ(result.record(), record);
        }
    }
}

// The storage array has room for more than the entries in use: none for an empty list, 4 from the
// first entry, then double whenever it is full. Five entries therefore give 8 and nine give 16,
// with the unused places stored as nulls.
TEST(GameDataCodec, ListStorageGrowsLikeTheStandardList) {
    const struct {
        std::size_t entries;
        std::int64_t capacity;
    } cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {9, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        const StringList list(c.entries, "chapter");
        const Bytes bytes = GameDataCodec::encode(GameData(list, 0, "s", {"s"}, true, "en"));
        nrbf::Graph graph;
        nrbf::NrbfReader::read(bytes, graph);
        // Follows the references by hand: the first member of the root is the chapters list, and
        // the first member of that list is its storage array. The indexes depend on the order in
        // which the encoder writes the members.
        const nrbf::Object& chapters = *graph.find(graph.members(*graph.root())[0].reference);
        const auto listMembers = graph.members(chapters);
        const nrbf::Object& storage = *graph.find(listMembers[0].reference);
        EXPECT_EQ(storage.length, c.capacity);
        EXPECT_EQ(listMembers[1].bits, c.entries);  // _size
        EXPECT_EQ(listMembers[2].bits, c.entries);  // _version: one change per append
        const LoadResult result = GameDataCodec::decode(bytes);
        ASSERT_TRUE(result.hasRecord());
        EXPECT_EQ(result.record().chapters, list);
    }
}

TEST(GameDataCodec, EqualStringsAreWrittenOnceHoweverManyThereAre) {
    StringList names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("Chapter " + std::to_string(i));
    }
    // Each name stands in both lists, and two of them also in a single field, so one written copy
    // proves that sharing works across the whole record and not just within one list.
    const GameData record(names, 0, "Chapter 39", names, false, "Chapter 0");
    const Bytes bytes = GameDataCodec::encode(record);
    for (const NullableString& name : names) {
        // With its length prefix, so that "Chapter 1" does not match inside "Chapter 10".
        Bytes written = {static_cast<std::uint8_t>(name->size())};
        written.insert(written.end(), name->begin(), name->end());
        int count = 0;
        // Moves on one byte after each match and searches again, so a second copy anywhere in the
        // stream is counted. The one-byte prefix is enough because the longest name has 10
        // characters.
        for (auto it = bytes.begin();
             (it = std::search(it, bytes.end(), written.begin(), written.end())) != bytes.end();
             ++it) {
            ++count;
        }
        EXPECT_EQ(count, 1) << *name;
    }
    const LoadResult result = GameDataCodec::decode(bytes);
    ASSERT_TRUE(result.hasRecord()) << result.errorText();
    EXPECT_EQ(result.record(), record);
}

// The members of GameData as a typed member table, as the standard writer emits it.
void gameDataClassRecord(StreamBuilder& out, std::int32_t id, std::int32_t libraryId) {
    out.u8(5).i32(id).str("GameData").i32(6);
    for (const char* name :
         {"chapters", "coins", "companionSkin", "skinsEnabled", "firstTimeInGame", "language"}) {
        out.str(name);
    }
    // One type byte for each of the six names, in the same order. The next line adds the details
    // for members that need them: the class name for the two lists and a primitive type for coins
    // and firstTimeInGame, with nothing for the two strings. Changing a member means keeping the
    // count, the names and both lines in step.
    out.u8(3).u8(0).u8(1).u8(3).u8(0).u8(1);
    out.str(kListClass).u8(9).str(kListClass).u8(1);
    out.i32(libraryId);
}

// In a class written without type information a number has to bring its own type, so the value
// follows two bytes that say so. In a typed class the bare value is enough, as with the coins of
// the reordered stream below.
StreamBuilder& primitiveInt32(StreamBuilder& out, std::int32_t value) {
    return out.u8(8).u8(8).i32(value);
}

// Other valid encodings of a record's object graph: no type information, objects nested in place,
// references ahead of their objects, a general array as storage, long null runs, members in
// another order, one list used twice, and bytes after the message end.
TEST(GameDataCodec, AcceptsOtherEncodingsOfTheSameGraph) {
    StreamBuilder untyped;
    untyped.header(1).library(2, kGameLibrary);
    untyped.u8(3).i32(1).str("GameData").i32(6);
    for (const char* name :
         {"chapters", "coins", "companionSkin", "skinsEnabled", "firstTimeInGame", "language"}) {
        untyped.str(name);
    }
    untyped.i32(2);
    untyped.u8(2).i32(3).str(kListClass).i32(3).str("_items").str("_size").str("_version");
    // The chapters list and its storage are nested where the member value belongs. The array has
    // length 4: one string and a run of 3 nulls fill it exactly, and the _size of 1 that follows
    // makes just the first entry part of the record.
    untyped.u8(17).i32(7).i32(4).string(9, "Tutorial 01").u8(13).u8(3);
    primitiveInt32(untyped, 1);
    primitiveInt32(untyped, 1);
    untyped.u8(8).u8(9).i64(42);
    // Objects 10 and 5 don't exist yet at this point. References can therefore be resolved only
    // once the stream has been read to its end, where string 10 is finally written.
    untyped.reference(10).reference(5).u8(8).u8(1).u8(0).u8(10);
    // Object 5 borrows the class information of object 3, so it has no member names of its own.
    // Its _version of 7 with two entries shows that the version need not agree with the size.
    untyped.u8(1).i32(5).i32(3).reference(8);
    primitiveInt32(untyped, 2);
    primitiveInt32(untyped, 7);
    // A general array of 300 places, filled by a reference, a string and a run of 298 nulls: 1 + 1
    // + 298 = 300. The run is too long for a one-byte count and uses the wider form.
    untyped.u8(7).i32(8).u8(0).i32(1).i32(300).u8(1);
    untyped.reference(10).string(11, "skin02").u8(14).i32(298);
    untyped.string(10, "skin01").end();

    StreamBuilder reordered;
    reordered.header(1);
    reordered.u8(17).i32(7).i32(1).string(9, "Tutorial 01");
    reordered.u8(4).i32(3).str(kListClass).i32(3).str("_size").str("_version").str("_items");
    // The types and values follow the changed order _size, _version, _items, so a reader that goes
    // by position instead of by name would take the size for the storage.
    reordered.u8(0).u8(0).u8(6).u8(8).u8(8).i32(1).i32(0).reference(7);
    reordered.library(2, kGameLibrary);
    gameDataClassRecord(reordered, 1, 2);
    // Both list members refer to object 3, so the expected record has "Tutorial 01" in chapters
    // and in skinsEnabled.
    reordered.reference(3).i64(-5).string(4, "skin01").reference(3).u8(1).string(6, "en");
    reordered.end().u8(0xFF).u8(0x00).u8(0x42);

    const struct {
        const char* name;
        Bytes bytes;
        GameData expected;
    } cases[] = {
        {"untyped, nested, forward references", untyped.bytes,
         GameData({"Tutorial 01"}, 42, "skin01", {"skin01", "skin02"}, false, std::nullopt)},
        {"objects before the root, one list twice", reordered.bytes,
         GameData({"Tutorial 01"}, -5, "skin01", {"Tutorial 01"}, true, "en")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult result = GameDataCodec::decode(c.bytes);
        ASSERT_TRUE(result.hasRecord()) << result.errorText();
        EXPECT_EQ(result.record(), c.expected);
    }
}

// Any class of the game's own library may exist, so a root of another one (here also GameData
// with one bit of its name flipped) is a valid stream without a record; so is a root of a class
// the core library has.
TEST(GameDataCodec, AStreamWithoutAGameDataRootIsNoRecord) {
    StreamBuilder nullRoot;
    nullRoot.header(1).u8(10).end();
    StreamBuilder stringRoot;
    // The text of this root equals the class name, which must not be enough: what counts is the
    // class of the root object.
    stringRoot.header(1).string(1, "GameData").end();
    // A boxed integer, a class the core library has.
    StreamBuilder boxedRoot;
    boxedRoot.header(1).u8(4).i32(1).str("System.Int32").i32(1).str("m_value").u8(0).u8(8);
    boxedRoot.i32(27).end();
    const Bytes file = readBytes(kFixtureFolder + "/default.by");
    // The letters t and u are 0x74 and 0x75, one bit apart. The new name is just as long, so the
    // stream stays well-formed and only the class differs.
    for (const Bytes& bytes : {nullRoot.bytes, stringRoot.bytes, boxedRoot.bytes,
                               replaced(file, asBytes("GameData"), asBytes("GameDaua")),
                               readBytes(kFixtureFolder + "/root-other-class.by")}) {
        EXPECT_EQ(GameDataCodec::decode(bytes).status(), LoadResult::Status::NoRecord);
    }
}

// Code that reads a record out of a result without one stops a debug build: it should have asked
// hasRecord() first.
TEST(GameDataCodecDeathTest, ARecordIsReadOnlyFromAResultThatHasOne) {
#ifdef NDEBUG
    GTEST_SKIP() << "assertions are compiled out of this build";
#endif
    LoadResult none = LoadResult::noRecord();
    // Reading through a const reference covers const access; the calls on the object itself cover
    // the other forms, including the one that takes the record out.
    const LoadResult& read = none;
    EXPECT_DEATH(static_cast<void>(read.record()), "record_.has_value");
    EXPECT_DEATH(static_cast<void>(none.record()), "record_.has_value");
    EXPECT_DEATH(static_cast<void>(none.takeRecord()), "record_.has_value");
}

TEST(GameDataCodec, ANullListReadsAsAnEmptyOneAndKeepsTheRestOfTheRecord) {
    const Bytes file = readBytes(kFixtureFolder + "/default.by");
    // One byte replaces the whole reference, and the list it pointed to stays in the stream with
    // nothing referring to it. For chapters that leftover still matters, because object 5 takes
    // its class information from object 3.
    const Bytes nullValue = {10};
    const struct {
        const char* name;
        Bytes bytes;
        GameData expected;
    } cases[] = {
        {"chapters", replaced(file, {9, 3, 0, 0, 0}, nullValue),
         GameData({}, 0, "skin01", {"skin01"}, true, "en")},
        {"skinsEnabled", replaced(file, {9, 5, 0, 0, 0}, nullValue),
         GameData({"Tutorial 01"}, 0, "skin01", {}, true, "en")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult result = GameDataCodec::decode(c.bytes);
        ASSERT_TRUE(result.hasRecord()) << result.errorText();
        EXPECT_EQ(result.record(), c.expected);
    }
}

// Each maximal ill-formed part becomes one U+FFFD, as the standard reader decodes it.
TEST(GameDataCodec, IllFormedUtf8ReadsWithReplacementCharacters) {
    const Bytes file = readBytes(kFixtureFolder + "/default.by");
    // How many replacements appear depends on how far a sequence was still valid. ED A0 80 gives
    // three, since A0 can't follow ED and each byte fails alone. F1 80 80 E1 80 C2 also gives
    // three, one for each sequence cut short: three bytes, two bytes and one.
    const struct {
        std::string_view stored;
        std::string_view read;
    } cases[] = {
        {"en\xC3\xA9\xF0\x9F\x90\xA6", "en\xC3\xA9\xF0\x9F\x90\xA6"},  // well-formed as it is
        {"e\xFFn", "e\uFFFDn"},
        {"\x80\xBF", "\uFFFD\uFFFD"},
        {"\xC0\x81", "\uFFFD\uFFFD"},                      // overlong two-byte form
        {"\xE0\x80\x80", "\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xE2\x82x", "\uFFFDx"},                          // a sequence cut short
        {"\xF0\x9F\x90", "\uFFFD"},                        // cut short at the end
        {"a\xF1\x80\x80\xE1\x80\xC2z", "a\uFFFD\uFFFD\uFFFDz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.stored)));
        // The stored bytes are put in as a string with the same object id as the original and a
        // fresh length. The length fits in one byte because the longest case has 8 bytes; text of
        // 128 bytes or more would need a longer prefix.
        Bytes language = {6, 6, 0, 0, 0, static_cast<std::uint8_t>(c.stored.size())};
        language.insert(language.end(), c.stored.begin(), c.stored.end());
        const LoadResult result =
            GameDataCodec::decode(replaced(file, {6, 6, 0, 0, 0, 2, 'e', 'n'}, language));
        ASSERT_TRUE(result.hasRecord()) << result.errorText();
        EXPECT_EQ(result.record().language, std::string(c.read));
    }
}

// Runs of nulls are a few bytes however long, so a list's length is bounded by a fixed number of
// entries rather than by the size of the file; the writer keeps to the same bound.
TEST(GameDataCodec, ListsHoldUpToAMillionEntries) {
    const std::size_t limit = GameDataCodec::kMaxListEntries;
    const GameData longest(StringList(limit), 0, "s", {"s"}, true, "en");
    const Bytes bytes = GameDataCodec::encode(longest);
    EXPECT_LT(bytes.size(), 1000u);
    const LoadResult result = GameDataCodec::decode(bytes);
    ASSERT_TRUE(result.hasRecord()) << result.errorText();
    EXPECT_EQ(result.record().chapters.size(), limit);

    // _size one past the bound, in a storage array long enough for it.
    auto sizeBytes = [](std::uint32_t size) {
        // Writes the number with its lowest byte first, as the stream stores it: 0x01020304
        // becomes 04 03 02 01.
        return Bytes{static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                     static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    };
    const auto size = static_cast<std::uint32_t>(limit);
    // The entry count stands in the stream as _size and again as _version, since each append
    // counts as one change. The first match is _size, and the error text checked below confirms
    // that this field was changed.
    const Bytes tooLong = replaced(bytes, sizeBytes(size), sizeBytes(size + 1));
    const LoadResult refused = GameDataCodec::decode(tooLong);
    ASSERT_EQ(refused.status(), LoadResult::Status::ReadError);
    EXPECT_NE(refused.errorReason().find("chapters._size"), std::string::npos)
        << refused.errorText();
}

// The writer refuses what the reader would refuse, naming the field, instead of writing a file
// that resets progress at the next start.
TEST(GameDataCodec, ARecordBeyondTheReadersLimitsIsNotEncoded) {
    // One byte more than a whole file may have, so this string alone breaks the limit whatever
    // else the record holds.
    const std::string hugeName(GameDataCodec::kMaxFileBytes + 1, 'x');
    const struct {
        const char* field;
        GameData record;
    } cases[] = {
        {"chapters",
         GameData(StringList(GameDataCodec::kMaxListEntries + 1), 0, "s", {}, true, "en")},
        {"skinsEnabled",
         GameData({}, 0, "s", StringList(GameDataCodec::kMaxListEntries + 1, "s"), true, "en")},
        {"companionSkin", GameData({"Tutorial 01"}, 0, hugeName, {"skin01"}, true, "en")},
        {"chapters", GameData(StringList(GameDataCodec::kMaxListEntries / 2, std::string(40, 'c')),
                              0, "s", {"s"}, true, "en")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            // WriteEach matters for the last case. Its list stays within the entry limit, and it
            // is the repeated 40-letter text that takes the total past the file size; shared, that
            // text would be written once.
            GameDataCodec::encode(c.record, nrbf::StringSharing::WriteEach);
            ADD_FAILURE() << "encoded";
        } catch (const std::length_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
}

// Cuts the file at each length from 0 up to one byte short of complete. The span ends at the cut
// although more bytes follow in memory, and the error offset may equal the length, which means the
// data ran out there.
TEST(GameDataCodec, EveryTruncationIsAReadError) {
    const Bytes file = readBytes(kFixtureFolder + "/default.by");
    for (std::size_t length = 0; length < file.size(); ++length) {
        const LoadResult result = GameDataCodec::decode(std::span(file.data(), length));
        ASSERT_EQ(result.status(), LoadResult::Status::ReadError) << "length " << length;
        EXPECT_LE(result.errorOffset(), length);
    }
}

TEST(GameDataCodec, MalformedStreamsAreReadErrorsAtTheFaultyByte) {
    const Bytes file = readBytes(kFixtureFolder + "/default.by");
    // The class name occurs three times in default.by: the first two declare the types of the list
    // members in the GameData record, the third names the class in the list record itself. The
    // occurrence numbers in the cases below choose between them.
    const Bytes listClass = asBytes(kListClass);
    // System.Object is as long as System.String, so the length prefix in front stays correct and
    // the name is the only thing wrong.
    const Bytes wrongListClass = asBytes(
        "System.Collections.Generic.List`1[[System.Object, mscorlib, Version=4.0.0.0, "
        "Culture=neutral, PublicKeyToken=b77a5c561934e089]]");
    const Bytes chaptersReference = {9, 3, 0, 0, 0};
    const Bytes skinsReference = {9, 5, 0, 0, 0};
    const Bytes language = {6, 6, 0, 0, 0, 2, 'e', 'n'};
    // The member values of the chapters list in one pattern: a reference to storage object 7, then
    // _size 1 and _version 1. Cases change one number and keep the rest.
    const Bytes chaptersValues = {9, 7, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const Bytes listRecord = {4, 3, 0, 0, 0, 0x7F};
    const Bytes classWithId = {1, 5, 0, 0, 0, 3, 0, 0, 0};
    const Bytes firstStorage = {0x11, 7, 0, 0, 0, 4, 0, 0, 0};
    const Bytes secondStorage = {0x11, 8, 0, 0, 0, 4, 0, 0, 0};
    // The contents of a four-place storage array: a reference to string 4 and a run of 3 nulls. A
    // run of 9 would need 1 + 9 places and overruns it.
    const Bytes sharedEntry = {9, 4, 0, 0, 0, 0x0D, 3};
    // Marks cases that fix the status but not the place. For them the offset is only required to
    // lie within the stream or at its end.
    constexpr std::size_t kNoOffset = SIZE_MAX;
    StreamBuilder otherLibrary;
    otherLibrary.header(1).library(2, "Other, Version=1.0.0.0");
    gameDataClassRecord(otherLibrary, 1, 2);
    otherLibrary.reference(3).i64(0).u8(10).reference(3).u8(1).u8(10);
    otherLibrary.u8(2).i32(3).str(kListClass).i32(0).end();
    // default.by with an object of a system class other than the list just before its end.
    StreamBuilder unusedCoreClass{Bytes(file.begin(), file.end() - 1)};
    // The added record starts where the message end was, so the error is expected at file.size() -
    // 1.
    unusedCoreClass.u8(2).i32(20).str("System.Version").i32(0).end();

    // The fixed offsets follow from the layout. The header takes 17 bytes, so the library record
    // starts at 0x11; its kind and id take 5, which puts the length prefix at 0x16. The prefix
    // 0x46 announces 70 characters, so the class record starts at 0x17 + 0x46 = 0x5D. Its kind,
    // id, name length and eight-letter name take 14 bytes, which puts the member count at 0x6B.
    const struct {
        const char* name;
        Bytes bytes;
        std::size_t offset;
    } cases[] = {
        {"not a stream header", withByte(file, 0, 0x14), 0},
        {"library record kind flipped", withByte(file, 0x11, 0x14), 0x11},
        {"class record kind flipped", withByte(file, 0x5D, 0x14), 0x5D},
        {"list record kind flipped", withByte(file, find(file, listRecord), 0x14),
         find(file, listRecord)},
        {"class-with-id kind flipped", withByte(file, find(file, classWithId), 0x14),
         find(file, classWithId)},
        {"storage kind flipped", withByte(file, find(file, firstStorage), 0x14),
         find(file, firstStorage)},
        {"message end flipped", withByte(file, file.size() - 1, 0x14), file.size() - 1},
        {"message end missing", Bytes(file.begin(), file.end() - 1), file.size() - 1},
        {"stream version 2.0", withByte(file, 9, 2), 9},
        {"wrong list class name", replaced(file, listClass, wrongListClass, 3), kNoOffset},
        {"wrong declared member class", replaced(file, listClass, wrongListClass, 1), 0x5D},
        {"dangling reference", replaced(file, skinsReference, {9, 0x63, 0, 0, 0}),
         find(file, skinsReference)},
        {"string member refers to a list", replaced(file, language, chaptersReference),
         find(file, language)},
        {"list member refers to a string", replaced(file, chaptersReference, {9, 4, 0, 0, 0}),
         find(file, chaptersReference)},
        {"storage refers to a string",
         replaced(file, chaptersValues, {9, 4, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}), kNoOffset},
        {"list entry refers to a list", replaced(file, sharedEntry, {9, 3, 0, 0, 0, 0x0D, 3}),
         kNoOffset},
        {"huge length prefix", replaced(file, {0x46}, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}), 0x16},
        {"length prefix beyond 2^31", replaced(file, {0x46}, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 0x16},
        {"huge member count",
         replaced(file, {'a', 't', 'a', 6, 0, 0, 0}, {'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0x7F}),
         0x6B},
        {"_size beyond the array",
         replaced(file, chaptersValues, {9, 7, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0}), kNoOffset},
        {"negative _size",
         replaced(file, chaptersValues, {9, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}),
         kNoOffset},
        {"huge storage length",
         replaced(file, firstStorage, {0x11, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F}), kNoOffset},
        {"null run past the array", replaced(file, sharedEntry, {9, 4, 0, 0, 0, 0x0D, 9}),
         kNoOffset},
        {"empty null run", replaced(file, sharedEntry, {9, 4, 0, 0, 0, 0x0D, 0, 0x0D, 3}),
         kNoOffset},
        {"object id used twice", replaced(file, secondStorage, firstStorage), kNoOffset},
        {"class information never written",
         replaced(file, classWithId, {1, 5, 0, 0, 0, 4, 0, 0, 0}), kNoOffset},
        {"undefined library",
         replaced(file, {1, 2, 0, 0, 0, 9, 3, 0, 0, 0}, {1, 9, 0, 0, 0, 9, 3, 0, 0, 0}), kNoOffset},
        {"coins declared as Int32", replaced(file, {0x5D, 0x5D, 9}, {0x5D, 0x5D, 8}), kNoOffset},
        {"unknown member type", replaced(file, {3, 0, 1, 3, 0, 1}, {3, 0, 1, 8, 0, 1}), kNoOffset},
        {"library name one letter changed",
         replaced(file, asBytes("Assembly-CSharp"), asBytes("Assembly-CSharq")), 0x5D},
        {"record in another library", otherLibrary.bytes,
         find(otherLibrary.bytes, {5, 1, 0, 0, 0})},
        {"unused class of the core library", unusedCoreClass.bytes, file.size() - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadResult result = GameDataCodec::decode(c.bytes);
        // ASSERT comes first because an error offset has meaning only for a read error.
        ASSERT_EQ(result.status(), LoadResult::Status::ReadError);
        EXPECT_LE(result.errorOffset(), c.bytes.size());
        if (c.offset != kNoOffset) {
            EXPECT_EQ(result.errorOffset(), c.offset) << result.errorText();
        }
    }
}

}  // namespace
}  // namespace game::testing
