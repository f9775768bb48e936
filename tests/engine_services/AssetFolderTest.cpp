#include "engine/AssetFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("delvora-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void MakeAssets(const fs::path& folder) {
        fs::create_directories(folder / "loc");
        fs::create_directories(folder / "data");
    }

    fs::path root_;
};

TEST_F(AssetFolderTest, FindsTheLayoutOfEachKindOfExecutable) {
    struct Case {
        const char* executableDir;
        const char* assets;
    };
    const Case cases[] = {
        {"build", "build/assets"},               // the game in its build folder
        {"build/tests", "build/assets"},         // tests and benchmarks one level below
        {"build/fuzz/targets", "build/assets"},  // tools two levels below
        {"usr/bin", "usr/share/delvora/assets"}  // installed
    };
    for (const Case& c : cases) {
        fs::remove_all(root_);
        fs::create_directories(root_ / c.executableDir);
        MakeAssets(root_ / c.assets);
        EXPECT_EQ(engine::AssetFolder::FindFrom(root_ / c.executableDir),
                  (root_ / c.assets).lexically_normal())
            << c.executableDir;
    }
}

TEST_F(AssetFolderTest, SkipsAFolderNamedAssetsThatHoldsNoGameData) {
    fs::create_directories(root_ / "usr/bin/assets/images");  // some other program's
    MakeAssets(root_ / "usr/share/delvora/assets");
    EXPECT_EQ(engine::AssetFolder::FindFrom(root_ / "usr/bin"),
              (root_ / "usr/share/delvora/assets").lexically_normal());
}

TEST_F(AssetFolderTest, NothingFoundIsEmptyNotAGuess) {
    fs::create_directories(root_ / "bin");
    EXPECT_TRUE(engine::AssetFolder::FindFrom(root_ / "bin").empty());
    EXPECT_TRUE(engine::AssetFolder::FindFrom({}).empty());
}

TEST(AssetFolderRunning, TheTestsFindTheBuildsAssetsWithoutPathsCompiledIn) {
    ::unsetenv("DELVORA_ASSET_DIR");
    const fs::path found = engine::AssetFolder::Root();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(fs::exists(found / "data" / "coal_mine.json"));
    EXPECT_TRUE(fs::equivalent(found, DELVORA_BUILD_ASSET_DIR));
}

}  // namespace
