/*
 * Checks which save texts are accepted, what is put right in them, and how the pair of save files,
 * the twin (savegame.dlv.tmp) and the main file (savegame.dlv), comes through failed writes and
 * damage. The value tests build JSON text and hand it straight to SavegameFile::Parse. The file
 * tests put bytes or obstacles into a temporary folder, run Write, Load or Wipe there, and then
 * compare file bytes, the loaded record and the captured log lines. Where two files differ, the
 * money amount tells which one was loaded.
 */
#include "game/SavegameFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "boosts/BoostManager.h"
#include "core/Util.h"
#include "game/SaveTestSupport.h"
#include "game/SavegameError.h"
#include "game/SavegameJson.h"

namespace delvora {
namespace {

// Builds a valid save with one mine and one shaft. The stored amounts are spelled out because a
// shaft without one is refused, as the ShaftStorageMissing case shows. Equal arguments have to
// give equal text: some tests compare a file's bytes with the result of a second call.
std::string SaveWithMoney(const std::string& money) {
    Savegame s;
    SavegameMine mine;
    mine.mineName = "CoalMine";
    mine.money = money;
    mine.elevator.storedMoneyBuilding = "0e0";
    mine.elevator.storedMoneyElevator = "0e0";
    SavegameMineShaft shaft;
    shaft.storedMoney = "0e0";
    mine.shafts = {shaft};
    s.mines = {mine};
    return SavegameJson::Write(s);
}

// --- what counts as a save

struct ValueCase {
    const char* name;
    const char* mine;  // members of one mine record besides the valid defaults
    bool valid;
};

class SavegameValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SavegameValueTest, IsTakenOnlyWhenTheGameCanRestoreIt) {
    // The case's members come after the defaults, so a key can occur twice and the later one has
    // to win. PurseEmpty, for instance, yields "money":"1e0" followed further on by "money":"",
    // and is refused only because the empty one counts.
    const std::string text =
        std::string(R"({"mines":[{"mineName":"CoalMine","money":"1e0",)"
                    R"("elevator":{"storedMoneyBuilding":"0e0","storedMoneyElevator":"0e0"},)") +
        GetParam().mine + "}]}";
    if (GetParam().valid) {
        EXPECT_NO_THROW((void)SavegameFile::Parse(text)) << text;
    } else {
        EXPECT_THROW((void)SavegameFile::Parse(text), SavegameError) << text;
    }
}

// Limits are tested in pairs, the last accepted value and the first refused one: shaft level 900
// and 901, warehouse level 3000 and 3001. The boost limit matches the timestamp limit:
// 315537897600 times ten million is 3155378976000000000, the first refused timestamp. GoogleTest
// builds the test names from the first column, so a new entry needs a unique name made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavegameValueTest,
    ::testing::Values(
        ValueCase{"Defaults", R"("shafts":[])", true},
        ValueCase{"ZeroPurse", R"("money":"0e0")", true},
        ValueCase{"DecimalComma", R"("money":"1,5e3")", true},
        ValueCase{"HugeExponent", R"("money":"999.5e2000000")", true},
        ValueCase{"PurseWithoutExponent", R"("money":"1500")", false},
        ValueCase{"PurseEmpty", R"("money":"")", false},
        ValueCase{"PurseNotANumber", R"("money":"abce3")", false},
        ValueCase{"PurseNegative", R"("money":"-5e3")", false},
        ValueCase{"PurseInfinite", R"("money":"infe0")", false},
        ValueCase{"PurseExponentPast32Bits", R"("money":"1e9999999999")", false},
        ValueCase{"ShaftStorageMissing", R"("shafts":[{"level":2}])", false},
        ValueCase{"ElevatorCabinNotANumber",
                  R"("elevator":{"storedMoneyBuilding":"0e0",)"
                  R"("storedMoneyElevator":"lots"})",
                  false},
        ValueCase{"ShaftAtCap", R"("shafts":[{"level":900,"storedMoney":"0e0"}])", true},
        ValueCase{"ShaftPastCap", R"("shafts":[{"level":901,"storedMoney":"0e0"}])", false},
        ValueCase{"ShaftLevelZero", R"("shafts":[{"level":0,"storedMoney":"0e0"}])", false},
        ValueCase{"WarehouseAtCap", R"("warehouse":{"level":3000})", true},
        ValueCase{"WarehousePastCap", R"("warehouse":{"level":3001})", false},
        ValueCase{"ElevatorNegativeLevel",
                  R"("elevator":{"level":-1,)"
                  R"("storedMoneyBuilding":"0e0",)"
                  R"("storedMoneyElevator":"0e0"})",
                  false},
        ValueCase{"LastTickOfTheClock", R"("lastCollectTimestamp":3155378975999999999)", true},
        ValueCase{"PastTheClock", R"("lastCollectTimestamp":3155378976000000000)", false},
        ValueCase{"NegativeTicks", R"("barriers":[{"startTime":-1}])", false},
        ValueCase{"AdTimeNegative", R"("barriers":[{"adLastTime":-10}])", false},
        ValueCase{"AdCounterNegative", R"("barriers":[{"adCounter":-1}])", false},
        ValueCase{"EffectReady", R"("warehouse":{"effects":[{"id":9,"state":2}]})", true},
        ValueCase{"EffectStateUnknown", R"("warehouse":{"effects":[{"state":3}]})", false},
        ValueCase{"EffectStartNegative",
                  R"("shafts":[{"storedMoney":"0e0",)"
                  R"("effects":[{"startTime":-5}]}])",
                  false},
        ValueCase{"BoostDurationNegative", R"("boosts":[{"duration":-1}])", false},
        ValueCase{"BoostDurationPastTheClock", R"("boosts":[{"duration":315537897600}])", false},
        ValueCase{"BoostLongButPossible", R"("boosts":[{"duration":315537897599}])", true}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(SavegameValueTest, EveryMineIsChecked) {
    // Mine A is complete and mine B has nothing but a name. An error that names mines[1].money
    // therefore proves that checking went on past the first mine.
    const std::string text = R"({"mines":[)"
                             R"({"mineName":"A","money":"1e0","elevator":{"storedMoneyBuilding":)"
                             R"("0e0","storedMoneyElevator":"0e0"}},{"mineName":"B"}]})";
    try {
        (void)SavegameFile::Parse(text);
        FAIL();
    } catch (const SavegameError& e) {
        EXPECT_NE(std::string(e.what()).find("mines[1].money"), std::string::npos) << e.what();
    }
}

// --- records the game never writes are normalised, not refused

TEST(SavegameNormaliseTest, SeveralEffectsOnOneWorkplaceKeepTheLast) {
    // Has to exist before Parse runs, or the messages counted below would be missed.
    testing::LogCapture log;
    // Starts from a valid save read back into a struct, so that only the fields changed below
    // differ from it.
    Savegame save = SavegameJson::Read(SaveWithMoney("1e0"));
    SavegameMine& mine = save.mines.at(0);
    const SavegameWorkplaceEffect running{1, 5'000, 0};
    const SavegameWorkplaceEffect last{2, 6'000, 1};
    // 3750 equal records and a different one at the end make the 3751 that the log line reports.
    // The odd one out tells keeping the last from keeping the first. The elevator gets two equal
    // records and the warehouse a single one, which needs no change.
    mine.shafts.at(0).effects.assign(3750, running);
    mine.shafts.at(0).effects.push_back(last);
    mine.elevator.effects = {running, running};
    mine.warehouse.effects = {running};

    const Savegame loaded = SavegameFile::Parse(SavegameJson::Write(save));

    const SavegameMine& got = loaded.mines.at(0);
    EXPECT_EQ(got.shafts.at(0).effects, std::vector<SavegameWorkplaceEffect>{last});
    EXPECT_EQ(got.elevator.effects, std::vector<SavegameWorkplaceEffect>{running});
    EXPECT_EQ(got.warehouse.effects, std::vector<SavegameWorkplaceEffect>{running});
    // One message per workplace, not per dropped record, with the index path to find it by.
    EXPECT_EQ(log.Count("mines[0].shafts[0] held 3751 effect records; kept the last"), 1);
    EXPECT_EQ(log.Count("mines[0].elevator held 2"), 1);
    // A single record is normal and must not be reported.
    EXPECT_EQ(log.Count("warehouse"), 0);
}

TEST(SavegameNormaliseTest, ABoostPastItsCapAtTheSavesTimeIsClamped) {
    // Start times count in units of kSecond per second while durations are plain seconds, so only
    // the start times are multiplied by it in the table.
    constexpr std::int64_t kSecond = Util::ConvFactor;
    constexpr std::int64_t kCap = BoostManager::kAdBoostMaxSeconds;
    // A fixed save time keeps the expected values independent of the clock of the machine running
    // the test.
    constexpr std::int64_t kSavedAt = 639'028'224'000'000'000;
    const struct {
        const char* name;
        std::int64_t startTime;
        std::int64_t duration;
        bool enabled;
        std::int64_t wantStart;
        std::int64_t wantDuration;
    } cases[] = {
        {"exactly the cap stays", kSavedAt, kCap, true, kSavedAt, kCap},
        {"started earlier, the cap left stays", kSavedAt - 100 * kSecond, kCap + 100, true,
         kSavedAt - 100 * kSecond, kCap + 100},
        {"a second over is clamped", kSavedAt, kCap + 1, true, kSavedAt, kCap},
        {"started 40 h after the save is clamped", kSavedAt + 40 * 3600 * kSecond, 10, true,
         kSavedAt, kCap},
        {"a disabled one is left", kSavedAt, 10 * kCap, false, kSavedAt, 10 * kCap},
    };
    // What counts is the time left at the save. A start 100 s earlier with kCap + 100 leaves
    // exactly kCap and stays, while kCap + 1 from the save's time is one second too many. The
    // boost starting 40 h later lasts only 10 s but would end 144,010 s after the save, so its
    // start is pulled back to the save's time and its duration set to the cap.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Savegame save = SavegameJson::Read(SaveWithMoney("1e0"));
        save.meta.timestamp = kSavedAt;
        // SavegameBoost takes enabled before duration, the other way round from the table above.
        save.mines.at(0).boosts = {SavegameBoost{0, c.startTime, c.enabled, c.duration}};
        const SavegameBoost got =
            SavegameFile::Parse(SavegameJson::Write(save)).mines.at(0).boosts.at(0);
        EXPECT_EQ(got.startTime, c.wantStart);
        EXPECT_EQ(got.duration, c.wantDuration);
    }
}

// --- writing

class SavegameFileTest : public ::testing::Test {
protected:
    // Must stay above file, whose initializer uses it: members are built in order of declaration.
    // GoogleTest makes a new fixture for each test, so every test begins with an empty folder and
    // an empty log.
    testing::SaveFolder folder;
    SavegameFile file{folder / "savegame.dlv"};
    testing::LogCapture log;
};

TEST_F(SavegameFileTest, WriteLeavesTwinAndMainFileIdenticalAndNoScratch) {
    file.Write(SaveWithMoney("1e0"));
    const std::string second = SaveWithMoney("2e0");
    // The second write has to replace files that are already there; the first one only creates
    // them.
    file.Write(second);
    EXPECT_EQ(folder.Get("savegame.dlv.tmp"), second);
    EXPECT_EQ(folder.Get("savegame.dlv"), second);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // The twin and the main file. A scratch file left behind would make it three.
    EXPECT_EQ(entries, 2);
}

TEST_F(SavegameFileTest, FailedTwinWriteChangesNothing) {
    const std::string old = SaveWithMoney("1e0");
    // Puts a known state into both files, so that a change by the failed write would show.
    file.Write(old);
    // Something in the way of the twin's scratch file makes its write fail, even for root.
    std::filesystem::create_directory(folder / "savegame.dlv.tmp.writing");
    EXPECT_THROW(file.Write(SaveWithMoney("2e0")), std::runtime_error);
    EXPECT_EQ(folder.Get("savegame.dlv.tmp"), old);
    // The twin is written first, so a failure there has to end the write before the main file is
    // touched.
    EXPECT_EQ(folder.Get("savegame.dlv"), old);
}

TEST_F(SavegameFileTest, FailedMainWriteLeavesTheNewerTwinThatLoadingPrefers) {
    file.Write(SaveWithMoney("1e0"));
    // Blocks only the second half of the write: by the time the main file's scratch file is
    // needed, the twin has already been replaced.
    std::filesystem::create_directory(folder / "savegame.dlv.writing");
    const std::string newer = SaveWithMoney("2e0");
    EXPECT_THROW(file.Write(newer), std::runtime_error);
    EXPECT_EQ(folder.Get("savegame.dlv.tmp"), newer);
    EXPECT_EQ(folder.Get("savegame.dlv"), SaveWithMoney("1e0"));
    // Both files are valid at this point, 2e0 in the twin and 1e0 in the main file, so this shows
    // that the twin is preferred and not merely used as a fallback.
    const auto loaded = file.Load().loaded;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->savegame.mines.at(0).money, "2e0");
}

TEST_F(SavegameFileTest, WriteRepairsAMissingOrDamagedMainFile) {
    folder.Put("savegame.dlv", "{\"mines\":[{\"mon");
    const std::string text = SaveWithMoney("3e0");
    file.Write(text);
    EXPECT_EQ(folder.Get("savegame.dlv"), text);
    std::filesystem::remove(folder / "savegame.dlv");
    // The twin already holds this very text. The write must still bring the main file back and may
    // not stop because the twin is up to date.
    file.Write(text);
    EXPECT_EQ(folder.Get("savegame.dlv"), text);
}

TEST_F(SavegameFileTest, WipeDeletesBothAndAMissingFileIsNoError) {
    file.Write(SaveWithMoney("1e0"));
    file.Wipe();
    EXPECT_FALSE(folder.Has("savegame.dlv"));
    EXPECT_FALSE(folder.Has("savegame.dlv.tmp"));
    // Both files are gone after the first call, so this one finds nothing to delete.
    EXPECT_NO_THROW(file.Wipe());
}

// --- loading: every combination of twin and main file

enum class Content { Absent, Empty, Truncated, Garbage, Valid };

const char* ContentName(Content c) {
    switch (c) {
        case Content::Absent:
            return "Absent";
        case Content::Empty:
            return "Empty";
        case Content::Truncated:
            return "Truncated";
        case Content::Garbage:
            return "Garbage";
        case Content::Valid:
            return "Valid";
    }
    // Reached only by a value outside the enum. With no default label, the compiler can warn when
    // a new enumerator is not handled.
    return "?";
}

// Each file of the pair gets its own content, so the test can tell which one was loaded.
std::optional<std::string> Bytes(Content c, const std::string& money) {
    const std::string valid = SaveWithMoney(money);
    switch (c) {
        case Content::Absent:
            // No file at all, unlike the empty string below, which creates a file of zero bytes.
            return std::nullopt;
        case Content::Empty:
            return std::string();
        case Content::Truncated:
            // Half of the text lacks its closing brackets, so it cannot be complete JSON.
            return valid.substr(0, valid.size() / 2);
        case Content::Garbage:
            // The literal is split because E is a hex digit and would otherwise become part of the
            // \x7f escape. The amount at the end makes the twin's garbage differ from the main
            // file's, so the order of the kept copies can be checked.
            return "\x7f"
                   "ELF\x02\x01 garbage " +
                   money;
        case Content::Valid:
            return valid;
    }
    return std::nullopt;
}

// Adds the parameter through WithParamInterface because SavegameFileTest already derives from
// Test; TestWithParam would bring in a second Test base.
class SavegameLoadMatrixTest : public SavegameFileTest,
                               public ::testing::WithParamInterface<std::tuple<Content, Content>> {
};

TEST_P(SavegameLoadMatrixTest, ValidTwinElseValidMainAndEveryInvalidFileKeptAside) {
    const auto [twinContent, mainContent] = GetParam();
    const auto twinBytes = Bytes(twinContent, "7e0");
    const auto mainBytes = Bytes(mainContent, "9e0");
    if (twinBytes) {
        folder.Put("savegame.dlv.tmp", *twinBytes);
    }
    if (mainBytes) {
        folder.Put("savegame.dlv", *mainBytes);
    }

    // Load also moves damaged files, so one call gives both the result and the folder state
    // checked below.
    const auto loaded = file.Load().loaded;

    // A valid twin wins whatever the main file holds, even when that is valid too.
    if (twinContent == Content::Valid) {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->savegame.mines.at(0).money, "7e0");
        EXPECT_EQ(loaded->source, file.TwinPath());
        EXPECT_EQ(loaded->text, *twinBytes);
    } else if (mainContent == Content::Valid) {
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->savegame.mines.at(0).money, "9e0");
        EXPECT_EQ(loaded->source, file.MainPath());
    } else {
        EXPECT_FALSE(loaded);
    }

    // Invalid files are moved aside with their bytes intact; valid ones stay where they were.
    std::vector<std::string> keptAside;
    // Number 1 is the latest copy, so counting up collects them newest first, the order in which
    // invalid is filled below.
    for (int n = 1; n <= SavegameFile::kKeptAsideCount; ++n) {
        if (auto bytes = folder.Get("savegame.dlv.corrupt-" + std::to_string(n))) {
            keptAside.push_back(*bytes);
        }
    }
    std::vector<std::string> invalid;
    // An absent file is not an invalid one, but an empty file is: its optional holds a value, the
    // empty string.
    const bool twinInvalid = twinBytes && twinContent != Content::Valid;
    const bool mainInvalid = mainBytes && mainContent != Content::Valid;
    // The main file is judged after the twin, so it is the latest one kept aside.
    if (mainInvalid) {
        invalid.push_back(*mainBytes);
    }
    if (twinInvalid) {
        invalid.push_back(*twinBytes);
    }
    // With an empty twin and garbage in the main file, both lists are the garbage followed by the
    // empty string.
    EXPECT_EQ(keptAside, invalid);
    // Damaged files are moved, not copied, so their old names must be free again.
    EXPECT_EQ(folder.Has("savegame.dlv.tmp"), twinContent == Content::Valid);
    EXPECT_EQ(folder.Has("savegame.dlv"), mainContent == Content::Valid);
    EXPECT_EQ(log.Count("is damaged"), (twinInvalid ? 1 : 0) + (mainInvalid ? 1 : 0));
    // With neither file there it is an ordinary first start, and no message is expected.
    EXPECT_EQ(log.Count("No valid savegame found; starting a new game"),
              !loaded && (twinBytes || mainBytes) ? 1 : 0);
}

// Five contents for each of two files make 25 tests. A new enumerator has to be added here as well
// as to ContentName and Bytes.
const Content kAllContents[] = {Content::Absent, Content::Empty, Content::Truncated,
                                Content::Garbage, Content::Valid};

INSTANTIATE_TEST_SUITE_P(Matrix, SavegameLoadMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(kAllContents),
                                            ::testing::ValuesIn(kAllContents)),
                         [](const ::testing::TestParamInfo<std::tuple<Content, Content>>& info) {
                             // Gives names such as TwinEmptyMainValid, unique for each pair as
                             // GoogleTest requires.
                             return std::string("Twin") + ContentName(std::get<0>(info.param)) +
                                    "Main" + ContentName(std::get<1>(info.param));
                         });

TEST_F(SavegameFileTest, KeepsTheLastThreeDamagedFilesAndNeverOverwritesThem) {
    for (int i = 1; i <= 4; ++i) {
        folder.Put("savegame.dlv", "broken " + std::to_string(i));
        // Each load moves the damaged file to number 1 and shifts the older copies up. It has to
        // run before the next Put, which would otherwise overwrite the bytes. On the fourth round
        // "broken 1" would become number 4 and is dropped; it names no mine that could hold it
        // back.
        EXPECT_FALSE(file.Load().loaded);
    }
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "broken 4");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-2"), "broken 3");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-3"), "broken 2");
    EXPECT_FALSE(folder.Has("savegame.dlv.corrupt-4"));

    // Neither writing a good save nor loading it may shift or remove the kept copies.
    file.Write(SaveWithMoney("1e0"));
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "broken 4");
    ASSERT_TRUE(file.Load().loaded);
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "broken 4");
}

// A file that cannot be read may be a good save: it stays, untouched, and the load says so.
// (Permissions do not stop root, so a folder in the file's place and a symbolic-link loop stand
// for the unreadable file.)
TEST_F(SavegameFileTest, AnUnreadableFileIsLeftInPlaceAndReported) {
    const auto makeFolder = [](const std::filesystem::path& p) {
        std::filesystem::create_directory(p);
    };
    const auto makeLoop = [](const std::filesystem::path& p) {
        // The link's target is its own file name, taken relative to its folder, so it points to
        // itself and opening it fails.
        std::filesystem::create_symlink(p.filename(), p);
    };
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        bool twin;  // which file is unreadable; the other one is valid
    } cases[] = {{"folder as twin", makeFolder, true},
                 {"folder as main file", makeFolder, false},
                 {"link loop as twin", makeLoop, true},
                 {"link loop as main file", makeLoop, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own folder, so nothing is left over from the one before. The log
        // belongs to the fixture and is shared, hence the Clear below.
        testing::SaveFolder here;
        SavegameFile save(here / "savegame.dlv");
        const std::filesystem::path bad = c.twin ? save.TwinPath() : save.MainPath();
        const std::filesystem::path good = c.twin ? save.MainPath() : save.TwinPath();
        c.make(bad);
        here.Put(good.filename().string(), SaveWithMoney("4e0"));
        log.Clear();

        const SavegameFile::LoadResult result = save.Load();

        ASSERT_TRUE(result.loaded);
        EXPECT_EQ(result.loaded->savegame.mines.at(0).money, "4e0");
        // Exactly one entry: the readable file must not be listed as well.
        EXPECT_EQ(result.unreadable, std::vector<std::filesystem::path>{bad});
        // symlink_status looks at the link itself. Following it, as exists does, would run into
        // the loop.
        EXPECT_TRUE(std::filesystem::symlink_status(bad).type() !=
                    std::filesystem::file_type::not_found);
        // Being unreadable is no proof of damage, so the file must not be moved aside or logged as
        // damaged.
        EXPECT_FALSE(here.Has("savegame.dlv.corrupt-1"));
        EXPECT_EQ(log.Count("cannot be read"), 1);
        EXPECT_EQ(log.Count("is damaged"), 0);
    }
}

TEST_F(SavegameFileTest, OnlyUnreadableFilesLoadNothingWithoutClaimingANewGame) {
    std::filesystem::create_directory(folder / "savegame.dlv");
    std::filesystem::create_directory(folder / "savegame.dlv.tmp");
    const SavegameFile::LoadResult result = file.Load();
    EXPECT_FALSE(result.loaded);
    // The list is what tells this result from a first start, where nothing is loaded either.
    EXPECT_EQ(result.unreadable.size(), 2u);
    EXPECT_EQ(log.Count("starting a new game"), 0);
}

// Past the three latest, a damaged copy goes only if the current files hold every mine it names.
TEST_F(SavegameFileTest, AKeptCopyNamingAMineTheCurrentFilesLackIsNeverDropped) {
    // This copy has a space after the colon and the next one has none. Both break off in the
    // middle, so the mine names have to be found in text that is not complete JSON, with either
    // spacing.
    const std::string goldCopy = "{\"mines\":[{\"mineName\": \"GoldMine\",\"mon";
    const std::string coalCopy = "{\"mines\":[{\"mineName\":\"CoalMine\",\"mon";
    folder.Put("savegame.dlv", goldCopy);
    EXPECT_FALSE(file.Load().loaded);
    folder.Put("savegame.dlv", coalCopy);
    EXPECT_FALSE(file.Load().loaded);
    // Three more damaged files fill the three regular places and push the two named copies to
    // numbers 4 and 5.
    for (int i = 1; i <= 3; ++i) {
        folder.Put("savegame.dlv", "broken " + std::to_string(i));
        EXPECT_FALSE(file.Load().loaded);
    }
    // Newest first: the three latest, then both mines' copies, since no valid file holds either.
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "broken 3");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-2"), "broken 2");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-3"), "broken 1");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-4"), coalCopy);
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-5"), goldCopy);

    // With the coal mine in a valid twin, its old copy may go; the gold copy stays.
    folder.Put("savegame.dlv.tmp", SaveWithMoney("1e0"));
    folder.Put("savegame.dlv", "broken 4");
    // The new file first makes the order broken 4, 3, 2, 1, coal, gold. Past the third place,
    // "broken 1" names no mine and the coal mine is in the valid twin, so both go. The gold copy
    // stays and moves up to number 4.
    ASSERT_TRUE(file.Load().loaded);
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-1"), "broken 4");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-3"), "broken 2");
    EXPECT_EQ(folder.Get("savegame.dlv.corrupt-4"), goldCopy);
    EXPECT_FALSE(folder.Has("savegame.dlv.corrupt-5"));
}

TEST_F(SavegameFileTest, AnOversizedFileIsNotReadAsASave) {
    const std::string valid = SaveWithMoney("1e0");
    std::string padded = valid;
    // Spaces before the last character leave the JSON valid but bring the file above
    // kMaxFileBytes, so its size is the only reason to refuse it.
    padded.insert(padded.size() - 1, std::string(SavegameFile::kMaxFileBytes, ' '));
    folder.Put("savegame.dlv", padded);
    EXPECT_FALSE(file.Load().loaded);
    EXPECT_EQ(log.Count("too large"), 1);
}

}  // namespace
}  // namespace delvora
