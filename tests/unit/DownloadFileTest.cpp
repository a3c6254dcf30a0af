/*
 * Checks how a download gets a harmless name and a place in a folder without touching what is
 * already there. The name tests work on strings alone; the others use a real temporary folder and
 * look at the disk afterwards. A complete download passes through three steps: a private folder is
 * made inside the destination, the finished file is moved out under the first free name, and the
 * private folder is removed. Failures come back as an empty optional or through an error code, so
 * the tests check both the result and what was left on disk.
 */
#include "framework/files/DownloadFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedProgramIdentity.h"

namespace {

namespace fs = std::filesystem;

class DownloadFolder : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next line of a test runs.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::string Read(const std::string& name) {
    std::ostringstream text;
    text << std::ifstream(folder_ / name).rdbuf();
    return text.str();
  }

  // A set makes the comparison independent of the order in which the directory lists its entries.
  std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
  }

  fake::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it: members are built in the order of
  // declaration.
  const fs::path folder_ = dir_.Path();
};

struct NameCase {
  const char* suggested;
  const char* saved;
};

TEST(SafeDownloadName, KeepsAPlainNameAndDisarmsTheRest) {
  // Only the part after the last slash or backslash counts, leading dots and spaces go, and
  // control characters become underscores. When nothing is left, as with ".." or "folder/", the
  // name is "download". Bytes of UTF-8 text pass unchanged.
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
  for (const auto& c : cases)
    EXPECT_EQ(fw::SafeDownloadName(c.suggested), c.saved) << "suggested: " << c.suggested;
}

TEST(SafeDownloadName, ShortensALongNameAtACharacterBoundaryKeepingItsExtension) {
  // One byte, then two-byte characters: the cut falls inside a character.
  std::string longName = "x";
  // This gives 1 + 200 * 2 = 401 bytes, well over the 240 that the shortened name may have, even
  // before the extension.
  for (int i = 0; i < 200; ++i) longName += "\xc3\xa9";
  const std::string saved = fw::SafeDownloadName(longName + ".pdf");
  EXPECT_LE(saved.size(), 240u);
  EXPECT_GT(saved.size(), 200u);
  EXPECT_EQ(saved.substr(saved.size() - 4), ".pdf");
  // Without the leading "x" and the four bytes of ".pdf", only two-byte characters may remain. A
  // result of 239 bytes leaves 234, which is even; one of 240 would leave 235 and so half a
  // character.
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

  // The number goes before the extension and counts up to the first free name. Each call also
  // creates its file, so the same request gives (2) and then (3).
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

  // A link takes up its name even when its target is missing. A check that follows links would
  // find "dangling.txt" free, and creating it would make nowhere.txt outside the folder.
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

TEST_F(DownloadFolder, APrivateFolderIsNewHiddenAndTheUsersAlone) {
  // Fixes the program's name, which the private folder carries in its own name and which is
  // checked below.
  const fake::ScopedProgramIdentity identity;
  std::error_code error;
  const fs::path first = fw::MakePrivateDownloadFolder(folder_, error);
  ASSERT_FALSE(error) << error.message();
  const fs::path second = fw::MakePrivateDownloadFolder(folder_, error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_NE(first, second);
  for (const fs::path& made : {first, second}) {
    EXPECT_EQ(made.parent_path(), folder_);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the name differs from folder to folder.
    EXPECT_EQ(made.filename().string().rfind(".testprogram-download-", 0), 0u) << made;
    struct stat info {};
    // lstat does not follow links, so a link to a folder would fail the next check.
    ASSERT_EQ(lstat(made.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask includes the setuid, setgid and sticky bits, so none of these may be set either.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_TRUE(fs::is_empty(made));
  }
}

TEST_F(DownloadFolder, NoPrivateFolderWhereNoneCanBeMade) {
  std::error_code error;
  EXPECT_EQ(fw::MakePrivateDownloadFolder(folder_ / "missing", error), fs::path());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(Entries(folder_).empty());
}

TEST_F(DownloadFolder, AFinishedDownloadMovesInBesideEverythingThere) {
  // What the user has, under each name the download could take.
  const fs::path outside = dir_.Path() / "outside";
  fs::create_directory(outside);
  std::ofstream(outside / "target.txt") << "outside";
  const fs::path downloads = folder_ / "Downloads";
  fs::create_directory(downloads);
  // From here on a.txt and its numbers 1 to 3 are taken by a file, a live link, a dangling link
  // and a folder. The first free name is therefore "a (4).txt".
  std::ofstream(downloads / "a.txt") << "mine";
  fs::create_symlink(outside / "target.txt", downloads / "a (1).txt");
  fs::create_symlink(downloads / "nowhere.txt", downloads / "a (2).txt");
  fs::create_directory(downloads / "a (3).txt");
  std::ofstream(downloads / "a.txt.wkdownload") << "an old partial";
  // Taken before the private folder exists, so the final comparison also shows that this folder is
  // gone.
  const std::set<std::string> before = Entries(downloads);

  std::error_code error;
  const fs::path own = fw::MakePrivateDownloadFolder(downloads, error);
  std::ofstream(own / "a.txt") << "downloaded";
  const fs::path saved = fw::MoveDownloadIntoFolder(own / "a.txt", downloads, "a.txt", error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(saved, downloads / "a (4).txt");
  // The move has left the private folder empty, so only the folder itself remains to be removed.
  fw::RemovePrivateDownloadFolder(own, error);
  EXPECT_FALSE(error) << error.message();

  std::set<std::string> expected = before;
  expected.insert("a (4).txt");
  EXPECT_EQ(Entries(downloads), expected);
  std::ostringstream text;
  text << std::ifstream(saved).rdbuf();
  EXPECT_EQ(text.str(), "downloaded");
  EXPECT_EQ(Read("Downloads/a.txt"), "mine");
  EXPECT_EQ(Read("Downloads/a.txt.wkdownload"), "an old partial");
  // read_symlink looks at the link itself, which shows that it was neither replaced nor
  // redirected.
  EXPECT_EQ(fs::read_symlink(downloads / "a (1).txt"), outside / "target.txt");
  EXPECT_EQ(fs::read_symlink(downloads / "a (2).txt"), downloads / "nowhere.txt");
  EXPECT_FALSE(fs::exists(downloads / "nowhere.txt"));
  EXPECT_TRUE(fs::is_empty(downloads / "a (3).txt"));
  EXPECT_EQ(Entries(outside), std::set<std::string>{"target.txt"});
  std::ostringstream target;
  target << std::ifstream(outside / "target.txt").rdbuf();
  EXPECT_EQ(target.str(), "outside");
}

TEST_F(DownloadFolder, AMoveThatCannotBeMadeKeepsTheFileWhereItWas) {
  std::error_code error;
  const fs::path own = fw::MakePrivateDownloadFolder(folder_, error);
  std::ofstream(own / "a.txt") << "downloaded";
  EXPECT_EQ(fw::MoveDownloadIntoFolder(own / "a.txt", folder_ / "missing", "a.txt", error), fs::path());
  EXPECT_EQ(error, std::errc::no_such_file_or_directory);
  // The caller can still reach the finished download after a failed move, because the private
  // folder is left as it was.
  EXPECT_TRUE(fs::is_regular_file(own / "a.txt"));
}

TEST_F(DownloadFolder, AnEndedDownloadLeavesNothingAndFollowsNoLink) {
  Write("outside.txt", "outside");
  const fs::path downloads = folder_ / "Downloads";
  fs::create_directory(downloads);
  std::error_code error;
  const fs::path own = fw::MakePrivateDownloadFolder(downloads, error);
  // What the engine leaves of a download that broke off.
  std::ofstream(own / "a.txt.wkdownload") << "part of it";
  std::ofstream(own / "a.txt.wkdownload~") << "more";
  // Removal must delete this link and not the file it points to; the last check reads that file.
  fs::create_symlink(folder_ / "outside.txt", own / "a.txt");

  fw::RemovePrivateDownloadFolder(own, error);
  EXPECT_FALSE(error) << error.message();
  EXPECT_TRUE(Entries(downloads).empty());
  EXPECT_EQ(Read("outside.txt"), "outside");
}

TEST_F(DownloadFolder, AFolderThatIsNotEmptiedStaysAndSaysWhy) {
  std::error_code error;
  const fs::path own = fw::MakePrivateDownloadFolder(folder_, error);
  // Removal deletes files and links directly inside the private folder but does not descend into a
  // folder that holds something. The error then tells the caller that the private folder is still
  // there.
  fs::create_directory(own / "inner");
  std::ofstream(own / "inner" / "kept") << "kept";
  fw::RemovePrivateDownloadFolder(own, error);
  EXPECT_EQ(error, std::errc::directory_not_empty);
  EXPECT_TRUE(fs::is_regular_file(own / "inner" / "kept"));
}

}  // namespace
