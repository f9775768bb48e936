/*
 * Pins down the JSON text of a savegame: the exact bytes Write produces, what Read accepts and
 * what it refuses. One filled record feeds both the layout check and the round trip, while
 * hand-written documents cover members that are reordered, unknown or left out. Documents that
 * must be refused run through a parameterised test, which expects a SavegameError whose message
 * contains a given text. Everything stays in memory, so no engine, scene or file takes part.
 */
#include "game/SavegameJson.h"

#include <gtest/gtest.h>

#include <string>

#include "game/SavegameError.h"

namespace delvora {
namespace {

// Two mines, every kind of record and every field away from its construction value.
Savegame FullSavegame() {
    Savegame s;
    s.meta.version = 1;
    s.meta.timestamp = 639028224000000000;
    SavegameMine coal;
    coal.mineName = "CoalMine";
    coal.money = "1.5e3";
    coal.lastCollectTimestamp = 639028223990000000;
    coal.warehouse.level = 12;
    coal.warehouse.manager = true;
    // The braces fill id, startTime and state in that order, as the expected text in the layout
    // test shows.
    coal.warehouse.effects = {{1, 639028200000000000, 0}};
    coal.elevator.level = 3000;
    coal.elevator.storedMoneyBuilding = "7.25e6";
    coal.elevator.storedMoneyElevator = "0e0";
    coal.elevator.manager = true;
    coal.elevator.effects = {{0, 639028100000000000, 1}};
    SavegameMineShaft first;
    first.level = 900;
    first.storedMoney = "12.5e0";
    first.manager = true;
    first.effects = {{2, 639028000000000000, 2}};
    SavegameMineShaft second;
    second.level = 1;
    second.storedMoney = "0e0";
    coal.shafts = {first, second};
    SavegameBarrier opened;
    opened.locked = false;
    opened.startTime = 639027000000000000;
    opened.adCounter = 2;
    opened.adLastTime = 639027100000000000;
    coal.barriers = {opened, SavegameBarrier{}};
    coal.boosts = {{0, 639028220000000000, true, 28800}};
    // Little more than the name and the money is set here; the rest shows how construction values
    // are written, such as level 1 and empty lists as [].
    SavegameMine other;
    other.mineName = "GoldMine";
    other.money = "3e9";
    s.mines = {coal, other};
    return s;
}

TEST(SavegameJsonTest, WritesTheLayoutCompactlyWithMembersInRecordOrder) {
    Savegame s = FullSavegame();
    // Neither is part of the game's state: whatever the records hold, the file says "" and 0.
    s.mines[0].warehouse.storedMoney = "9e9";
    s.mines[0].barriers[1].state = 5;

    // The adjacent raw literals join into one string without blanks or line breaks, so the
    // comparison also fails on a changed member order or on added whitespace.
    const std::string expected =
        R"({"meta":{"version":1,"timestamp":639028224000000000},"mines":[)"
        R"({"mineName":"CoalMine","money":"1.5e3","lastCollectTimestamp":639028223990000000,)"
        R"("warehouse":{"level":12,"storedMoney":"","manager":true,)"
        R"("effects":[{"id":1,"startTime":639028200000000000,"state":0}]},)"
        R"("elevator":{"level":3000,"storedMoneyBuilding":"7.25e6","storedMoneyElevator":"0e0",)"
        R"("manager":true,"effects":[{"id":0,"startTime":639028100000000000,"state":1}]},)"
        R"("shafts":[{"level":900,"storedMoney":"12.5e0","manager":true,)"
        R"("effects":[{"id":2,"startTime":639028000000000000,"state":2}]},)"
        R"({"level":1,"storedMoney":"0e0","manager":false,"effects":[]}],)"
        R"("barriers":[{"locked":false,"startTime":639027000000000000,"state":0,"adCounter":2,)"
        R"("adLastTime":639027100000000000},)"
        R"({"locked":true,"startTime":0,"state":0,"adCounter":0,"adLastTime":0}],)"
        R"("boosts":[{"id":0,"startTime":639028220000000000,"enabled":true,"duration":28800}]},)"
        R"({"mineName":"GoldMine","money":"3e9","lastCollectTimestamp":0,)"
        R"("warehouse":{"level":1,"storedMoney":"","manager":false,"effects":[]},)"
        R"("elevator":{"level":1,"storedMoneyBuilding":"","storedMoneyElevator":"",)"
        R"("manager":false,"effects":[]},"shafts":[],"barriers":[],"boosts":[]}]})";
    EXPECT_EQ(SavegameJson::Write(s), expected);
}

TEST(SavegameJsonTest, ReadsBackEveryFieldItWrote) {
    const Savegame s = FullSavegame();
    // Equality needs FullSavegame to leave the warehouse's storedMoney and the barriers' state
    // alone: Write does not keep them, so other values there would come back as "" and 0.
    EXPECT_EQ(SavegameJson::Read(SavegameJson::Write(s)), s);

    // Extreme values keep their exact number form.
    Savegame extremes;
    // INT64_MAX is 9223372036854775807, which a double cannot hold; passing through one would
    // round it to 9223372036854775808 and break the comparison.
    extremes.meta.timestamp = INT64_MAX;
    SavegameMine mine;
    mine.lastCollectTimestamp = INT64_MIN;
    // The third value, state, has to be 0 here because it is not written; the extremes go into
    // startTime, adCounter and adLastTime.
    mine.barriers = {{true, INT64_MAX, 0, INT32_MIN, INT64_MIN}};
    mine.boosts = {{INT32_MAX, -1, false, INT64_MAX}};
    extremes.mines = {mine};
    EXPECT_EQ(SavegameJson::Read(SavegameJson::Write(extremes)), extremes);
}

TEST(SavegameJsonTest, NonAsciiNamesAreWrittenAsUtf8) {
    Savegame s;
    SavegameMine mine;
    mine.mineName = "Grube \xC3\x9C";  // U with diaeresis
    s.mines = {mine};
    const std::string text = SavegameJson::Write(s);
    // The search is for the two raw bytes C3 9C, so a name written with a numeric escape would
    // fail here even though it reads back the same.
    EXPECT_NE(text.find("\"mineName\":\"Grube \xC3\x9C\""), std::string::npos) << text;
    EXPECT_EQ(SavegameJson::Read(text).mines.at(0).mineName, mine.mineName);
}

TEST(SavegameJsonTest, ReaderTakesAnyOrderIgnoresUnknownAndKeepsConstructionValues) {
    // Blanks, members out of order, members this game does not know, and members left out.
    const std::string text = R"( {
        "future": {"x": [1, 2]},
        "mines": [ {
            "boosts": [ {"duration": 60, "id": 0} ],
            "shafts": [ {"storedMoney": "1e3"}, {"level": 7, "extra": null} ],
            "money": "2e0",
            "elevator": {"storedMoneyElevator": "5e0"},
            "mineName": "CoalMine"
        } ],
        "meta": {"timestamp": 99}
    } )";
    const Savegame s = SavegameJson::Read(text);
    // The meta record is present but has no version, so the construction value 1 must survive next
    // to the timestamp that was read.
    EXPECT_EQ(s.meta.version, 1);
    EXPECT_EQ(s.meta.timestamp, 99);
    ASSERT_EQ(s.mines.size(), 1u);
    const SavegameMine& mine = s.mines[0];
    EXPECT_EQ(mine.mineName, "CoalMine");
    EXPECT_EQ(mine.money, "2e0");
    EXPECT_EQ(mine.lastCollectTimestamp, 0);
    EXPECT_EQ(mine.warehouse, SavegameWarehouse{});
    EXPECT_EQ(mine.elevator.level, 1);
    EXPECT_EQ(mine.elevator.storedMoneyBuilding, "");
    EXPECT_EQ(mine.elevator.storedMoneyElevator, "5e0");
    ASSERT_EQ(mine.shafts.size(), 2u);
    EXPECT_EQ(mine.shafts[0].level, 1);
    EXPECT_EQ(mine.shafts[0].storedMoney, "1e3");
    EXPECT_EQ(mine.shafts[1].level, 7);
    EXPECT_FALSE(mine.shafts[1].manager);
    EXPECT_TRUE(mine.barriers.empty());
    ASSERT_EQ(mine.boosts.size(), 1u);
    EXPECT_EQ(mine.boosts[0].duration, 60);
    EXPECT_FALSE(mine.boosts[0].enabled);

    // The two members that are not state are not read.
    const Savegame ignored = SavegameJson::Read(
        R"({"mines":[{"warehouse":{"storedMoney":"8e8"},"barriers":[{"state":4}]}]})");
    EXPECT_EQ(ignored.mines[0].warehouse.storedMoney, "");
    EXPECT_EQ(ignored.mines[0].barriers[0].state, 0);

    EXPECT_EQ(SavegameJson::Read("{}"), Savegame{});
}

struct BadDocument {
    // Becomes the end of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    const char* text;
    const char* messagePart;  // the member the message must name
};

class SavegameJsonBadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(SavegameJsonBadDocumentTest, IsRefusedNamingTheProblem) {
    // A try block is used because the message is checked too. FAIL returns from the test at once,
    // and an exception of another type is not caught here, so GoogleTest reports it as a failure.
    try {
        (void)SavegameJson::Read(GetParam().text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const SavegameError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().messagePart), std::string::npos)
            << e.what();
    }
}

// The number cases sit right at the limits: 2147483648 is INT32_MAX + 1 and 9223372036854775808 is
// INT64_MAX + 1. 6.3e17 is a whole number inside the 64-bit range, yet it is refused because it is
// written as a float. Where the expected text is a path, list positions count from 0, so the level
// in the second shaft of the first mine is mines[0].shafts[1].level.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavegameJsonBadDocumentTest,
    ::testing::Values(
        BadDocument{"Empty", "", "not JSON"},
        BadDocument{"Garbage", "\x01\xff garbage", "not JSON"},
        BadDocument{"Truncated", R"({"meta":{"version":1,"timestamp":6390)", "not JSON"},
        BadDocument{"TrailingText", R"({"mines":[]} {)", "not JSON"},
        BadDocument{"NotARecord", R"([{"mines":[]}])", "document"},
        BadDocument{"MinesNotAList", R"({"mines":{"mineName":"CoalMine"}})", "mines"},
        BadDocument{"MineNotARecord", R"({"mines":["CoalMine"]})", "mines[0]"},
        BadDocument{"LevelAsText", R"({"mines":[{"shafts":[{},{"level":"3"}]}]})",
                    "mines[0].shafts[1].level"},
        BadDocument{"LevelFraction", R"({"mines":[{"warehouse":{"level":1.5}}]})",
                    "mines[0].warehouse.level"},
        BadDocument{"LevelPastInt32", R"({"mines":[{"elevator":{"level":2147483648}}]})",
                    "mines[0].elevator.level"},
        BadDocument{"TicksPastInt64", R"({"meta":{"timestamp":9223372036854775808}})",
                    "meta.timestamp"},
        BadDocument{"TicksAsFloat", R"({"mines":[{"lastCollectTimestamp":6.3e17}]})",
                    "lastCollectTimestamp"},
        BadDocument{"ManagerAsNumber", R"({"mines":[{"shafts":[{"manager":1}]}]})", "manager"},
        BadDocument{"MoneyAsNumber", R"({"mines":[{"money":1500}]})", "mines[0].money"},
        BadDocument{"MoneyNull", R"({"mines":[{"money":null}]})", "mines[0].money"},
        BadDocument{"EffectsNotAList", R"({"mines":[{"shafts":[{"effects":3}]}]})", "effects"},
        BadDocument{"BoostNotARecord", R"({"mines":[{"boosts":[[0,1]]}]})", "boosts[0]"},
        BadDocument{"WarehouseAsList", R"({"mines":[{"warehouse":[]}]})", "warehouse"}),
    [](const ::testing::TestParamInfo<BadDocument>& info) { return info.param.name; });

TEST(SavegameJsonTest, DeeplyNestedDocumentsDoNotExhaustTheStack) {
    // The 200000 nested lists sit under an unknown member, so the reader has to skip them; one
    // call per level could run out of stack, which would end the process rather than throw.
    const std::string deep = "{\"x\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    EXPECT_NO_THROW((void)SavegameJson::Read(deep));
    EXPECT_THROW((void)SavegameJson::Read(std::string(200000, '[')), SavegameError);
}

}  // namespace
}  // namespace delvora
