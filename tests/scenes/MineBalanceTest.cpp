/*
 * Checks that the mine's balance file loads with the expected figures and that faulty documents
 * are refused with a helpful message. Bad input is built as text around one shaft table, parsed
 * directly, and its exception message is searched for the source name and the member at fault. The
 * shipped file and a missing one go through the loader that takes a path.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "scenes/MineBalance.h"

using delvora::scenes::LoadMineBalance;
using delvora::scenes::MineDataPath;
using delvora::scenes::ParseMineBalance;

namespace {

// Wraps a shaft table in an otherwise valid document, so that an error can only come from the
// shaft part.
std::string Document(const std::string& shaftTable) {
    const std::string plain =
        R"({"moneyGrowthRate": 1.08, "costGrowthRate": 1.09, "moneyBoost": [], "workerBoost": []})";
    return R"({"shaft": )" + shaftTable + R"(, "elevator": )" + plain + R"(, "warehouse": )" +
           plain + "}";
}

// Returns the parser's message, or an empty string if the document was accepted. Exceptions of
// other types are not caught and fail the test.
std::string ErrorOf(const std::string& json) {
    try {
        ParseMineBalance(json, "test.json");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(MineBalanceTest, TheCoalMineDataLoadsAsTuned) {
    const auto balance = LoadMineBalance(MineDataPath("coal_mine.json"));
    // Read as single precision: the level formula widens exactly these values.
    EXPECT_EQ(balance.shaft.stats.costGrowthRate, 1.10f);
    EXPECT_EQ(balance.shaft.stats.moneyGrowthRate, 1.08f);
    EXPECT_EQ(balance.elevator.stats.costGrowthRate, 1.09f);
    EXPECT_EQ(balance.warehouse.stats.costGrowthRate, 1.09f);
    // Guards the front() and back() calls below, which are undefined on an empty list.
    ASSERT_FALSE(balance.shaft.moneyBoost.empty());
    EXPECT_EQ(balance.shaft.moneyBoost.front().requiredLevel, 10);
    EXPECT_EQ(balance.shaft.moneyBoost.back().requiredLevel, 800);
    EXPECT_EQ(balance.elevator.moneyBoost.back().requiredLevel, 3000);
    EXPECT_EQ(balance.shaft.workerBoost.size(), 4u);
    EXPECT_TRUE(balance.elevator.workerBoost.empty());
}

TEST(MineBalanceTest, BadDocumentsAreRefusedWithTheMemberAtFault) {
    const std::string good =
        R"({"moneyGrowthRate": 1.08, "costGrowthRate": 1.1, "moneyBoost": [{"requiredLevel": 10, "value": 2}], "workerBoost": []})";
    // The control case: the good table must pass, so that the variations below fail for their own
    // fault.
    EXPECT_EQ(ErrorOf(Document(good)), "");
    struct Case {
        std::string json;
        std::string mentions;
    };
    // Boosts must rise in level and start above 0, and the path in the message counts entries from
    // 0, so the second boost is [1]. The worker row adds the starting worker to the boosts: 1 + 4
    // + 1 = 6.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"shaft": {}})", "shaft.moneyGrowthRate"},
        {Document(
             R"({"moneyGrowthRate": "fast", "costGrowthRate": 1.1, "moneyBoost": [], "workerBoost": []})"),
         "shaft.moneyGrowthRate"},
        {Document(
             R"({"moneyGrowthRate": 1.08, "costGrowthRate": -1, "moneyBoost": [], "workerBoost": []})"),
         "shaft.costGrowthRate"},
        {Document(
             R"({"moneyGrowthRate": 1.08, "costGrowthRate": 1.1, "moneyBoost": [{"requiredLevel": 25, "value": 2}, {"requiredLevel": 10, "value": 2}], "workerBoost": []})"),
         "shaft.moneyBoost[1].requiredLevel"},
        {Document(
             R"({"moneyGrowthRate": 1.08, "costGrowthRate": 1.1, "moneyBoost": [{"requiredLevel": 0, "value": 2}], "workerBoost": []})"),
         "shaft.moneyBoost[0].requiredLevel"},
        {Document(
             R"({"moneyGrowthRate": 1.08, "costGrowthRate": 1.1, "moneyBoost": [], "workerBoost": [{"requiredLevel": 2, "value": 4}, {"requiredLevel": 3, "value": 1}]})"),
         "shaft.workerBoost adds up to 6 workers"},
        {R"({"shaft": )" + good + "}", "elevator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = ErrorOf(c.json);
        // An accepted document yields an empty message, which contains neither text, so wrongly
        // accepting one fails here too.
        EXPECT_NE(error.find("test.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(MineBalanceTest, AMissingFileSaysWhich) {
    try {
        LoadMineBalance("/nonexistent/coal_mine.json");
        // Reached only when loading does not throw, which would otherwise let the test pass
        // unnoticed.
        FAIL() << "loaded a file that does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/coal_mine.json"), std::string::npos);
    }
}
