/*
 * Three small commands are registered in a ScriptCommands table, and the tests follow them from
 * text to result. The parser hands the rest of a line to the factory registered for its word,
 * which returns an action or sets a fault. A ScriptPlayer then runs the actions frame by frame
 * against a world. The actions share one Notebook through the run's memory, which is how words
 * said on one line can be reported by a later one.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/ScriptPlayer.h"
#include "engine/time/Time.h"

#include "tests/engine/scene/WorldFixture.h"

namespace engine::testing {
namespace {

// What the commands below note, shared across a run: every frame seen and every word said.
struct Notebook : ScriptMemory {
    void beforeFrame() override { ++frames; }
    int frames = 0;
    std::vector<std::string> said;
};

// "say WORD": notes the word, with the frames seen so far.
class Say : public ScriptAction {
public:
    explicit Say(std::string word) : word_(std::move(word)) {}
    Outcome poll(ScriptRun& run) override {
        Notebook& notes = run.memory<Notebook>();
        notes.said.push_back(word_ + "@" + std::to_string(notes.frames));
        // The first value says the command is done and the second carries a failure, so "wrong"
        // finishes at once and still ends the run with a message.
        return {true,
                word_ == "wrong" ? std::optional<std::string>("cannot say that") : std::nullopt};
    }

private:
    std::string word_;
};

// "count-to N": waits until it has been polled N times.
class CountTo : public ScriptAction {
public:
    explicit CountTo(int goal) : goal_(goal) {}
    bool waits() const override { return true; }
    void start(ScriptRun&) override { count_ = 0; }
    // The count rises before it is compared, so a goal of 4 is met on the fourth poll and not on a
    // fifth.
    Outcome poll(ScriptRun&) override { return {++count_ >= goal_, {}}; }
    std::string progress() const override { return "counted " + std::to_string(count_); }

private:
    int goal_;
    int count_ = 0;
};

// "report": copies what was said into a list of the test's.
class Report : public ScriptAction {
public:
    explicit Report(std::vector<std::string>& into) : into_(into) {}
    Outcome poll(ScriptRun& run) override {
        into_ = run.memory<Notebook>().said;
        return {};
    }

private:
    // Refers to the caller's vector, which must outlive every script that uses this action.
    std::vector<std::string>& into_;
};

ScriptCommands testCommands() {
    ScriptCommands commands;
    // The return type is spelled out because the lambda returns both nullptr and a unique_ptr to
    // Say, from which no single type could be deduced.
    commands.add("say", [](ScriptLine& rest, std::string& fault) -> std::unique_ptr<ScriptAction> {
        const std::string word(rest.word());
        if (word.empty() || !rest.atEnd()) {
            fault = "expects \"say WORD\"";
            return nullptr;
        }
        return std::make_unique<Say>(word);
    });
    commands.add("count-to",
                 [](ScriptLine& rest, std::string& fault) -> std::unique_ptr<ScriptAction> {
                     float goal = 0;
                     // The goal is read as a float and later cut to an int, so "2.5" counts to 2.
                     // Anything below 1 is refused.
                     if (!ScriptLine::finite(rest.word(), goal) || goal < 1) {
                         fault = "expects \"count-to N\"";
                         return nullptr;
                     }
                     return std::make_unique<CountTo>(static_cast<int>(goal));
                 });
    return commands;
}

TEST(ScriptCommandsParse, AddedCommandsReadTheirLinesAndFaultsNameTheLine) {
    const ScriptCommands commands = testCommands();
    std::string error;
    const auto script =
        InputScript::parse("at 1 say hello\ncount-to 3\nclick Start\n", "s.txt", commands, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->commands.size(), 3u);
    EXPECT_EQ(script->commands[0].kind, ScriptCommand::Kind::Added);
    EXPECT_FALSE(script->commands[0].waits());
    EXPECT_TRUE(script->commands[1].waits());
    EXPECT_EQ(script->commands[2].kind, ScriptCommand::Kind::Click);

    const std::pair<const char*, const char*> faults[] = {
        {"say", "s.txt:2: expects \"say WORD\""},
        {"at 2 say two words", "s.txt:2: expects \"say WORD\""},
        {"count-to x", "s.txt:2: expects \"count-to N\""},
        {"at 0.5 say late", "s.txt:2: goes back in time: an earlier line is at 1"},
        {"shout hello", "s.txt:2: has an unknown command \"shout\""},
    };
    for (const auto& [line, message] : faults) {
        EXPECT_FALSE(InputScript::parse(std::string("at 1 say a\n") + line + "\n", "s.txt",
                                        commands, error));
        EXPECT_EQ(error, message);
    }
    EXPECT_FALSE(InputScript::parse("say hello\n", "s.txt", error))
        << "without the added commands the word is unknown";
}

class ScriptCommandsTest : public WorldFixture {
protected:
    // Returns the parse error or the first failure of the run. An empty result also comes back
    // when the frames run out, so a test that needs the script to end must check finished() as
    // well.
    std::optional<std::string> play(const std::string& text, int frames = 30) {
        std::string error;
        std::optional<InputScript> parsed = InputScript::parse(text, "s.txt", commands, error);
        if (!parsed) {
            return error;
        }
        player = std::make_unique<ScriptPlayer>(std::move(*parsed));
        for (int i = 0; i < frames && !player->finished(); ++i) {
            // Due commands run before the world steps, so the first poll happens before any time
            // has passed.
            if (std::optional<std::string> failure = player->runDue(Time::timeAsDouble())) {
                return failure;
            }
            world->step(0.02f);
        }
        return std::nullopt;
    }

    // A member, so that a test can add commands of its own before it calls play.
    ScriptCommands commands = testCommands();
    std::unique_ptr<ScriptPlayer> player;
};

// A waiting command holds the lines after it; the memory, made when first asked for, lasts the
// run and looks at every frame after that one.
TEST_F(ScriptCommandsTest, WaitingCommandsHoldTheScriptAndMemoryIsSharedAcrossLines) {
    std::vector<std::string> said;
    commands.add("report",
                 [&said](ScriptLine&, std::string&) { return std::make_unique<Report>(said); });
    ASSERT_EQ(play("say one\ncount-to 4\nsay two\nat 0.2 say three\nreport\n"), std::nullopt);
    // The notebook is made by "say one" at 0 frames. The first count falls in that same frame, so
    // the fourth comes 3 frames later and "two" follows at once. Time 0.2 at 0.02 s a frame is
    // frame 10.
    EXPECT_EQ(said, (std::vector<std::string>{"one@0", "two@3", "three@10"}));
    EXPECT_TRUE(player->finished());
}

TEST_F(ScriptCommandsTest, FailuresAndTimeoutsNameTheLine) {
    EXPECT_EQ(play("say fine\nsay wrong\n"), "s.txt:2: cannot say that");
    EXPECT_EQ(play("# long\ntimeout 0.1\ncount-to 1000\n"),
              "s.txt:3: count-to 1000: not done after 0.1 s (counted 7)");
}

}  // namespace
}  // namespace engine::testing
