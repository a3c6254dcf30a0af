#include "framework/files/DownloadFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class DownloadFolder : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
  std::string Read(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream(folder_ / name).rdbuf();
    return text.str();
  }

  fake::TempDir dir_;
  const fs::path folder_ = dir_.Path();
};

struct NameCase {
  const char* suggested;
  const char* saved;
};

TEST(SafeDownloadName, KeepsAPlainNameAndDisarmsTheRest) {
  const NameCase cases[] = {
      {"report.pdf", "report.pdf"},
      {"Quarterly report (final).tar.gz", "Quarterly report (final).tar.gz"},
      {"../../.bashrc", "bashrc"},
      {"/etc/passwd", "passwd"},
      {"..\\..\\evil.exe", "evil.exe"},
      {".profile", "profile"},
      {"  . .hidden ", "hidden"},
      {"line\nbreak\x1b[31m.txt", "line_break_[31m.txt"},
      {"", "download"},
      {"..", "download"},
      {"folder/", "download"},
      {"caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::SafeDownloadName(c.suggested), c.saved) << "suggested: " << c.suggested;
}

TEST(SafeDownloadName, ShortensALongNameAtACharacterBoundaryKeepingItsExtension) {
  // One byte, then two-byte characters: the cut falls inside a character.
  std::string longName = "x";
  for (int i = 0; i < 200; ++i) longName += "\xc3\xa9";
  const std::string saved = fw::SafeDownloadName(longName + ".pdf");
  EXPECT_LE(saved.size(), 240u);
  EXPECT_GT(saved.size(), 200u);
  EXPECT_EQ(saved.substr(saved.size() - 4), ".pdf");
  EXPECT_EQ(saved.substr(1, saved.size() - 5).size() % 2, 0u) << "no character is cut in half";
}

TEST_F(DownloadFolder, ANewNameIsCreatedEmpty) {
  const auto file = fw::CreateDownloadFile(folder_, "report.pdf");
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, folder_ / "report.pdf");
  EXPECT_TRUE(fs::is_regular_file(*file));
  EXPECT_EQ(fs::file_size(*file), 0u);
}

TEST_F(DownloadFolder, ExistingFilesAreNeverReplaced) {
  Write("report.pdf", "mine");
  Write("report (1).pdf", "mine too");
  Write("notes", "kept");

  EXPECT_EQ(fw::CreateDownloadFile(folder_, "report.pdf"), folder_ / "report (2).pdf");
  EXPECT_EQ(fw::CreateDownloadFile(folder_, "report.pdf"), folder_ / "report (3).pdf");
  EXPECT_EQ(fw::CreateDownloadFile(folder_, "notes"), folder_ / "notes (1)");
  EXPECT_EQ(Read("report.pdf"), "mine");
  EXPECT_EQ(Read("report (1).pdf"), "mine too");
  EXPECT_EQ(Read("notes"), "kept");
}

TEST_F(DownloadFolder, ALinkAtTheNameIsNotFollowed) {
  const fs::path outside = folder_ / "outside.txt";
  std::ofstream(outside) << "outside";
  fs::create_directory(folder_ / "in");
  fs::create_symlink(outside, folder_ / "in" / "link.txt");
  fs::create_symlink(folder_ / "nowhere.txt", folder_ / "in" / "dangling.txt");

  EXPECT_EQ(fw::CreateDownloadFile(folder_ / "in", "link.txt"), folder_ / "in" / "link (1).txt");
  EXPECT_EQ(fw::CreateDownloadFile(folder_ / "in", "dangling.txt"), folder_ / "in" / "dangling (1).txt");
  EXPECT_EQ(Read("outside.txt"), "outside");
  EXPECT_FALSE(fs::exists(folder_ / "nowhere.txt"));
}

TEST_F(DownloadFolder, AFolderThatCannotTakeTheFileGivesNothing) {
  EXPECT_FALSE(fw::CreateDownloadFile(folder_ / "missing", "report.pdf"));
  Write("plain-file", "x");
  EXPECT_FALSE(fw::CreateDownloadFile(folder_ / "plain-file", "report.pdf"));
  if (geteuid() != 0) {  // root writes into any folder
    fs::create_directory(folder_ / "read-only");
    chmod((folder_ / "read-only").c_str(), 0555);
    EXPECT_FALSE(fw::CreateDownloadFile(folder_ / "read-only", "report.pdf"));
  }
}

}  // namespace
