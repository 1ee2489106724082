// The program finds its message catalogs from its own folder, in the portable folder and in an
// installation, and hands out the catalog's text for the player's language.
#include "message_locale.h"

#include "platform/files.h"
#include "platform/messages.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testfix::MessageLocale;

constexpr const char* English = " [DECIDE] [CANCEL]: back";
constexpr const char* Japanese = " [決定][ｷｬﾝｾﾙ]：戻る";

class Messages : public ::testing::Test {
  protected:
    fs::path root = fs::temp_directory_path() / ("md-messages-" + std::to_string(::getpid()));
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override {
        platform::SetProgramDirForTests({});
        fs::remove_all(root);
    }
    // The built Japanese catalog placed under a locale folder.
    static void PutCatalog(const fs::path& localeDir) {
        fs::create_directories(localeDir / "ja" / "LC_MESSAGES");
        fs::copy_file(fs::path(MD_TEST_DIST_DIR) / "locale" / "ja" / "LC_MESSAGES" / "moonlite-drift.mo",
                      localeDir / "ja" / "LC_MESSAGES" / "moonlite-drift.mo");
    }
};

TEST_F(Messages, ThePortableFolderAndAnInstallationFindTheirOwnCatalogs) {
    struct Layout {
        const char* Name;
        fs::path Program;  // the program's folder
        fs::path DataDir;  // a Data folder that makes the layout what it is
        fs::path Catalogs; // where the catalogs must be found
    };
    const Layout layouts[] = {
        {"portable folder", root / "portable",    root / "portable" / "Data",                         root / "portable" / "locale"},
        {"installation",    root / "usr" / "bin", root / "usr" / "share" / "moonlite-drift" / "Data",
         root / "usr" / "share" / "locale"                                                                                        },
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.Name);
        fs::create_directories(layout.Program);
        fs::create_directories(layout.DataDir);
        PutCatalog(layout.Catalogs);
        platform::SetProgramDirForTests(layout.Program);
        EXPECT_EQ(fs::weakly_canonical(platform::LocaleDir()), fs::weakly_canonical(layout.Catalogs));
        {
            const MessageLocale japanese(MessageLocale::Japanese());
            EXPECT_STREQ(platform::Tr(English), Japanese);
        }
        EXPECT_STREQ(platform::Tr(English), English) << "back in English when the scope ends";
    }
}

TEST_F(Messages, WithoutACatalogAJapaneseLocaleGivesTheEnglishText) {
    fs::create_directories(root / "bare" / "Data");
    platform::SetProgramDirForTests(root / "bare");
    const MessageLocale japanese(MessageLocale::Vars{
        {"LANG", "ja_JP.UTF-8"}
    });
    EXPECT_STREQ(platform::Tr(English), English);
}

} // namespace
