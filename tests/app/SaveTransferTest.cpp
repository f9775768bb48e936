// --export-save and --import-save, through the real executable.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/SaveTestSupport.h"
#include "game/SavegameJson.h"

namespace delvora {
namespace {

// The exit code stays -1 when the command could not be started or did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error
};

// Runs the executable through the shell with its error output merged into the pipe. The output is
// read to its end before pclose, since closing the pipe early could end the child by a signal and
// change its status.
RunResult RunGame(const std::string& arguments) {
    const std::string command = std::string(DELVORA_EXECUTABLE) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result.output += buffer;
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Builds the bytes of a save with one CoalMine record. The tests tell files apart by the amount,
// and since it is not checked here, a word such as "lots" gives a save that the game must refuse.
std::string SaveWithMoney(const std::string& money) {
    Savegame s;
    SavegameMine mine;
    mine.mineName = "CoalMine";
    mine.money = money;
    // Valid amounts, so that the money field alone decides whether the save is accepted.
    mine.elevator.storedMoneyBuilding = mine.elevator.storedMoneyElevator = "0e0";
    s.mines = {mine};
    return SavegameJson::Write(s);
}

// Uses two folders: the game gets one as its data folder, while files to import or export lie in
// the other, so a stray write to the saves can't be mistaken for the copy.
class SaveTransferTest : public ::testing::Test {
protected:
    std::string Data() const { return "--data-dir " + data.path().string(); }
    std::string Outside(const std::string& name) const { return (outside / name).string(); }

    // The save files as they are now, to show that a refused command changed nothing.
    std::string Snapshot() const {
        std::string all;
        for (const char* name : {"savegame.dlv", "savegame.dlv.tmp", "savegame.dlv.backup-1",
                                 "savegame.dlv.corrupt-1"}) {
            // A missing file is recorded too, so creating or removing one of these files changes
            // the snapshot just as an edit does. The backup and corrupt names catch a refused
            // import that had already set files aside.
            all += std::string(name) + "=" + data.Get(name).value_or("<none>") + "\n";
        }
        return all;
    }

    testing::SaveFolder data;
    testing::SaveFolder outside;
};

TEST_F(SaveTransferTest, ExportWritesTheSaveTheGameWouldLoad) {
    data.Put("savegame.dlv", SaveWithMoney("1e3"));
    data.Put("savegame.dlv.tmp", SaveWithMoney("2e3"));
    RunResult run = RunGame(Data() + " --export-save " + Outside("copy.dlv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The .tmp twin wins over the main file when both are valid: 2e3 is exported, not 1e3.
    EXPECT_EQ(outside.Get("copy.dlv"), SaveWithMoney("2e3"));

    // A damaged twin: the main file is exported, and the twin is left as it was.
    data.Put("savegame.dlv.tmp", "{\"mines\":[{\"mon");
    const std::string before = Snapshot();
    run = RunGame(Data() + " --export-save " + Outside("copy.dlv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(outside.Get("copy.dlv"), SaveWithMoney("1e3"));
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveTransferTest, ExportThatCannotBeDoneSaysWhyAndWritesNothing) {
    for (const char* main : {"", "garbage"}) {
        SCOPED_TRACE(main);
        // An empty entry leaves the folder without a save, while any other is written as a damaged
        // one; both have to give the same message.
        if (*main != '\0') {
            data.Put("savegame.dlv", main);
        }
        const RunResult run = RunGame(Data() + " --export-save " + Outside("copy.dlv"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find("there is no valid save"), std::string::npos) << run.output;
        EXPECT_FALSE(outside.Has("copy.dlv"));
    }
    // A valid save, but a folder where the copy should go.
    data.Put("savegame.dlv", SaveWithMoney("1e3"));
    // The folder itself is passed as the target, so reading the save succeeds and writing the copy
    // fails.
    const RunResult run = RunGame(Data() + " --export-save " + outside.path().string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("was not exported"), std::string::npos) << run.output;
}

TEST_F(SaveTransferTest, ImportRefusesAFileThatWouldNotLoadAndChangesNothing) {
    data.Put("savegame.dlv", SaveWithMoney("1e3"));
    data.Put("savegame.dlv.tmp", SaveWithMoney("1e3"));
    const std::string before = Snapshot();
    // Each row pairs the bytes to import with a phrase the refusal must print. They range from
    // cut-off JSON, through readable JSON with a bad value, to saves that lack the CoalMine
    // record.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"truncated", SaveWithMoney("5e3").substr(0, 40), "not JSON"},
        {"level past the cap",
         R"({"mines":[{"mineName":"CoalMine","money":"1e0","elevator":{"level":3001,)"
         R"("storedMoneyBuilding":"0e0","storedMoneyElevator":"0e0"}}]})",
         "elevator.level 3001"},
        {"money that is not an amount", SaveWithMoney("lots"), "is not an amount"},
        {"no mine", R"({"meta":{"version":1,"timestamp":0},"mines":[]})",
         "holds no record of the mine CoalMine"},
        {"only another mine",
         R"({"mines":[{"mineName":"GoldMine","money":"1e0","elevator":{)"
         R"("storedMoneyBuilding":"0e0","storedMoneyElevator":"0e0"}}]})",
         "holds no record of the mine CoalMine"},
    };
    // The rows share one data folder, and the snapshot is compared after each, so the row that
    // changed a file is the one that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        outside.Put("in.dlv", c.bytes);
        const RunResult run = RunGame(Data() + " --import-save " + Outside("in.dlv"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing was changed"), std::string::npos) << run.output;
        EXPECT_EQ(Snapshot(), before);
    }
    // This file was never written, so the import fails before there are bytes to check.
    const RunResult missing = RunGame(Data() + " --import-save " + Outside("missing.dlv"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(SaveTransferTest, ImportKeepsEveryReplacedSaveAndWritesBothFiles) {
    data.Put("savegame.dlv", SaveWithMoney("1e3"));
    data.Put("savegame.dlv.tmp", SaveWithMoney("2e3"));
    outside.Put("in.dlv", SaveWithMoney("7e6"));
    RunResult run = RunGame(Data() + " --import-save " + Outside("in.dlv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("savegame.dlv.backup-1"), std::string::npos) << run.output;
    // Both files need the new save. Since a valid twin wins on loading, an import that replaced
    // the main file alone would be hidden by the older twin.
    EXPECT_EQ(data.Get("savegame.dlv.tmp"), SaveWithMoney("7e6"));
    EXPECT_EQ(data.Get("savegame.dlv"), SaveWithMoney("7e6"));
    // The backup holds the twin's 2e3, the save the game would have loaded before the import.
    EXPECT_EQ(data.Get("savegame.dlv.backup-1"), SaveWithMoney("2e3"));

    outside.Put("in.dlv", SaveWithMoney("8e6"));
    run = RunGame(Data() + " --import-save " + Outside("in.dlv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A second import takes the next free number: backup-1 keeps 2e3, and backup-2 receives the
    // 7e6 that the first import had put in place.
    EXPECT_EQ(data.Get("savegame.dlv.backup-1"), SaveWithMoney("2e3"));
    EXPECT_EQ(data.Get("savegame.dlv.backup-2"), SaveWithMoney("7e6"));

    // What was imported comes back out unchanged.
    run = RunGame(Data() + " --export-save " + Outside("out.dlv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(outside.Get("out.dlv"), SaveWithMoney("8e6"));
}

TEST_F(SaveTransferTest, ImportOverDamagedFilesKeepsThemAside) {
    data.Put("savegame.dlv", "torn");
    outside.Put("in.dlv", SaveWithMoney("3e3"));
    const RunResult run = RunGame(Data() + " --import-save " + Outside("in.dlv"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The old file could not be loaded, so it counts as no save and goes to a corrupt name rather
    // than a backup one.
    EXPECT_NE(run.output.find("there was no save before"), std::string::npos) << run.output;
    EXPECT_EQ(data.Get("savegame.dlv.corrupt-1"), "torn");
    EXPECT_EQ(data.Get("savegame.dlv"), SaveWithMoney("3e3"));
}

TEST_F(SaveTransferTest, CurrentFilesThatCannotBeReadRefuseBothWays) {
    data.Put("savegame.dlv", SaveWithMoney("1e3"));
    // A folder under the twin's name exists but can't be read as a file. Unlike a damaged twin,
    // this must stop the command, not make it fall back to the valid main file, because the twin
    // might hold the newer save.
    std::filesystem::create_directory(data / "savegame.dlv.tmp");
    outside.Put("in.dlv", SaveWithMoney("3e3"));
    const RunResult import = RunGame(Data() + " --import-save " + Outside("in.dlv"));
    EXPECT_EQ(import.exitCode, 1);
    EXPECT_NE(import.output.find("cannot be read"), std::string::npos) << import.output;
    EXPECT_EQ(data.Get("savegame.dlv"), SaveWithMoney("1e3"));
    EXPECT_TRUE(std::filesystem::is_directory(data / "savegame.dlv.tmp"));

    const RunResult exported = RunGame(Data() + " --export-save " + Outside("out.dlv"));
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_NE(exported.output.find("cannot be read"), std::string::npos) << exported.output;
    EXPECT_FALSE(outside.Has("out.dlv"));
}

TEST_F(SaveTransferTest, ExportAndImportTogetherAreAUsageError) {
    const RunResult run =
        RunGame(Data() + " --export-save " + Outside("a") + " --import-save " + Outside("b"));
    // Code 2 marks a usage error, apart from the 1 of a transfer that was tried and refused.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("one at a time"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace delvora
