/*
 * Exercises saving and loading small text files, and finding the preferences folder, on a real
 * temporary folder. A save writes to a new hidden file beside the target and takes the target's
 * place only on Close, so the tests check after each failure that the old text is intact and no
 * extra file remains. Loading accepts regular files up to a size limit and gives a null pointer
 * otherwise. Process-wide state such as environment variables, the umask and the file size limit
 * is changed through scoped helpers, which restore it even when an assertion ends the test early.
 * Reports are read from captured standard error.
 */
#include "framework/files/FolderItem.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/runtime/Conversions.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScopedProgramIdentity.h"

namespace {

namespace fs = std::filesystem;

// Sets (or unsets, for nullopt) an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied before setenv runs, since the pointer from getenv may not stay valid
    // after a change.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    // An empty old_ means that the variable was not set, which is restored as such and not as an
    // empty value.
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // The pointer is kept, not the characters, so the name must outlive this object; the tests pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

class ScopedUmask {
 public:
  // umask sets the new mask and returns the old one, so one call does both.
  explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
  ~ScopedUmask() { umask(old_); }

 private:
  mode_t old_;
};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  // The order of the names is whatever the directory gives; a test that expects several names has
  // to sort them.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  // This value lies outside the 07777 mask used below, so a missing file cannot be mistaken for
  // one with some mode.
  if (stat(path.c_str(), &info) != 0) return static_cast<mode_t>(-1);
  return info.st_mode & 07777;
}

std::size_t LineCount(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// A file of `size` bytes that takes no room: a hole, then one byte.
void MakeSparseFile(const fs::path& path, uintmax_t size) {
  // resize_file needs an existing file, so an empty one is made first.
  WriteFile(path, "");
  fs::resize_file(path, size);
}

// Regular files may grow no further than `bytes` while it lives; a write past
// that fails with EFBIG (SIGXFSZ ignored), as on a full disk.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    // The signal is ignored before the limit is lowered; by default it would end the test process
    // at the first write past the limit.
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFileSizeLimit() {
    // The limit is lifted before the signal gets its old handling back, so no write in between can
    // end the process.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int);
};

class FilesTest : public ::testing::Test {
 protected:
  // An assertion that fails here keeps the test body from running. With an empty path the tests
  // would work in the current directory instead.
  void SetUp() override { ASSERT_FALSE(temp_.Path().empty()) << "mkdtemp failed"; }
  const fs::path& Folder() const { return temp_.Path(); }
  fw::FolderItem FolderItem() const { return fw::FolderItem(temp_.Path()); }

  // Writes `text` through a replacing stream and closes it.
  void Save(const fw::FolderItem& item, const std::string& text) {
    auto stream = item.CreateTextFile();
    // This leaves only Save, not the calling test, which goes on and fails at its own checks.
    ASSERT_NE(stream, nullptr) << item.Path();
    stream->Write(text);
    // The target is replaced here; a stream that is destroyed without Close leaves it as it was.
    stream->Close();
  }

 private:
  fake::TempDir temp_;
  fake::ScopedProgramIdentity identity_;
};

TEST_F(FilesTest, ChildRefusesNamesThatLeaveTheFolder) {
  const std::string refused[] = {
      "", ".", "..", "/", "a/b", "/etc", "../x", "a/", std::string("a\0b", 3), std::string(1, '\0')};
  for (const std::string& name : refused) {
    EXPECT_EQ(FolderItem().Child(name), nullptr) << "name: \"" << name << "\"";
  }
  // These names contain dots or spaces but still mean an entry directly in the folder, so a check
  // that rejects anything with ".." inside would be too strict.
  const std::string accepted[] = {"settings", ".hidden", "...", "a b", "x..y"};
  for (const std::string& name : accepted) {
    auto child = FolderItem().Child(name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_EQ(child->Path(), Folder() / name);
    // Child builds only a path; nothing is made on disk.
    EXPECT_FALSE(child->Exists());
  }
}

TEST_F(FilesTest, ExistsSeesFilesAndFolders) {
  WriteFile(Folder() / "file", "x");
  EXPECT_TRUE(FolderItem().Exists());
  EXPECT_TRUE(FolderItem().Child("file")->Exists());
  EXPECT_FALSE(FolderItem().Child("missing")->Exists());
}

TEST_F(FilesTest, SavedTextReadsBackByteForByte) {
  auto item = FolderItem().Child("data");
  constexpr char kText[] = "line 1\r\nline 2\n\0\xff\xfe end";
  // The length is given because the text has a null byte inside. Subtracting 1 drops just the
  // terminator that the compiler adds.
  const std::string text(kText, sizeof kText - 1);
  Save(*item, text);
  auto input = item->OpenAsTextFile();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->ReadAll(), text);
  EXPECT_EQ(input->ReadAll(), "");  // nothing is left
  input->Close();
  // Closing twice is allowed, and reading after that gives an empty text.
  input->Close();
  EXPECT_EQ(input->ReadAll(), "");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"data"});  // no temporary left
}

TEST_F(FilesTest, EveryEdgeIntegerSurvivesAFile) {
  auto item = FolderItem().Child("number");
  for (int32_t value : {std::numeric_limits<int32_t>::min(), -1, 0, 1, std::numeric_limits<int32_t>::max()}) {
    Save(*item, fw::Str(value));
    auto input = item->OpenAsTextFile();
    ASSERT_NE(input, nullptr);
    // The number takes the program's full way back: text from the file, then a double, then an
    // integer. A double holds each 32-bit integer exactly, so nothing is lost.
    EXPECT_EQ(fw::RuntimeCvtReal64ToSInt32(fw::CDbl(input->ReadAll())), value);
  }
}

TEST_F(FilesTest, AShorterTextReplacesALongerOneWhole) {
  auto item = FolderItem().Child("settings");
  Save(*item, "1234567890 a long first text");
  // One byte replaces 28, so leftovers of the first text would show if the file were overwritten
  // in place.
  Save(*item, "7");
  EXPECT_EQ(ReadFile(item->Path()), "7");
}

TEST_F(FilesTest, NewFilesAreTheUsersAloneAndReplacedFilesKeepTheirPermissions) {
  ScopedUmask mask(0);  // the mode must not come from the umask
  struct Case {
    const char* name;
    std::optional<mode_t> existing;  // a regular file of this mode is there
    mode_t expected;
  };
  // A new file gets 0600 even with an open umask. An existing file passes on its read, write and
  // execute bits, but 06777 comes back as 0777: setuid and setgid are not carried over to the new
  // content.
  const Case cases[] = {
      {"new", std::nullopt, 0600},
      {"was 0644", 0644, 0644},
      {"was 0640", 0640, 0640},
      {"was setuid, setgid and sticky", 06777, 0777},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = FolderItem().Child(c.name);
    if (c.existing) {
      WriteFile(item->Path(), "old");
      ASSERT_EQ(chmod(item->Path().c_str(), *c.existing), 0);
    }
    Save(*item, "new");
    EXPECT_EQ(ModeOf(item->Path()), c.expected);
    EXPECT_EQ(ReadFile(item->Path()), "new");
  }
}

TEST_F(FilesTest, ASymbolicLinkInTheTargetsPlaceGivesNoModeAndIsReplacedNotFollowed) {
  ScopedUmask mask(0);
  fake::TempDir elsewhere;
  const fs::path outside = elsewhere.Path() / "outside";
  WriteFile(outside, "outside text");
  // A mode this different from 0600 shows whether the save looked through the link: it would then
  // give 0777 instead of 0600.
  ASSERT_EQ(chmod(outside.c_str(), 06777), 0);
  auto item = FolderItem().Child("linked");
  fs::create_symlink(outside, item->Path());

  Save(*item, "new");
  // The rename replaces the link itself, so the target's place now holds a regular file and the
  // file outside keeps its text and mode.
  EXPECT_FALSE(fs::is_symlink(item->Path()));
  EXPECT_TRUE(fs::is_regular_file(item->Path()));
  EXPECT_EQ(ModeOf(item->Path()), 0600u);
  EXPECT_EQ(ReadFile(item->Path()), "new");
  EXPECT_EQ(ReadFile(outside), "outside text");
  EXPECT_EQ(ModeOf(outside), 06777u);
}

TEST_F(FilesTest, ASaveRemovesTheNewFilesThatAnEarlierCutShortSaveLeft) {
  fake::TempDir elsewhere;
  const fs::path outside = elsewhere.Path() / "outside";
  WriteFile(outside, "outside text");
  // A leftover is named with a dot, the target's name, another dot and exactly six letters or
  // digits.
  const std::vector<std::string> leftovers = {".settings.Ab3dE9", ".settings.000000", ".settings.zZzZzZ"};
  const auto anHourAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const auto& name : leftovers) {
    WriteFile(Folder() / name, "12");
    // The age matters: a fresh file of this form is left alone, so without this line the leftovers
    // would stay.
    fs::last_write_time(Folder() / name, anHourAgo);
  }
  // Not of that form for this target, or no regular file: left alone.
  std::vector<std::string> kept = {".hidden",           "settings.Ab3dE9",  ".settings.Ab3dE",
                                   ".settings.Ab3dE9x", ".settings.Ab-dE9", ".settings..b3dE9",
                                   ".other.Ab3dE9",     ".settingsAAb3dE9"};
  // These get the same old date as the leftovers, so only their names can save them from removal.
  // ".settings.Ab3dE" has five characters at the end, for example, and ".settings.Ab-dE9" has a
  // dash.
  for (const auto& name : kept) {
    WriteFile(Folder() / name, "x");
    fs::last_write_time(Folder() / name, anHourAgo);
  }
  // Just written: perhaps another process's save in progress.
  WriteFile(Folder() / ".settings.n0wNow", "3");
  kept.emplace_back(".settings.n0wNow");
  fs::create_symlink(outside, Folder() / ".settings.link00");
  fs::create_directory(Folder() / ".settings.folder");
  // "settings" does not exist yet; the save below creates it, so it belongs in the expected list.
  kept.insert(kept.end(), {".settings.link00", ".settings.folder", "settings"});

  Save(*FolderItem().Child("settings"), "7");
  auto names = Entries(Folder());
  std::sort(names.begin(), names.end());
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names, kept);
  EXPECT_EQ(ReadFile(Folder() / "settings"), "7");
  EXPECT_EQ(ReadFile(outside), "outside text");
}

TEST_F(FilesTest, AnUnclosedStreamLeavesTheTargetAsItWas) {
  auto item = FolderItem().Child("settings");
  WriteFile(item->Path(), "old text");
  {
    auto stream = item->CreateTextFile();
    ASSERT_NE(stream, nullptr);
    // The text goes to the new file beside the target. Leaving the scope without Close discards
    // that file.
    stream->Write("new");
    EXPECT_EQ(Entries(Folder()).size(), 2u);  // the target and the new file beside it
  }
  EXPECT_EQ(ReadFile(item->Path()), "old text");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"settings"});
}

TEST_F(FilesTest, AFailedWriteIsReportedAndLeavesTheTargetAsItWas) {
  // Writes to this device fail with ENOSPC, which gives a full disk without filling one.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "/dev/full is not available here";
  const fs::path target = Folder() / "settings";
  const fs::path temporary = Folder() / ".settings.test";
  WriteFile(target, "old text");
  WriteFile(temporary, "");
  // Built directly, since CreateTextFile would open a file of its own. The descriptor is the
  // device, so the temporary file was made by hand above to show that the stream removes it by its
  // path.
  fw::TextOutputStream stream(full, temporary, target);

  testing::internal::CaptureStderr();
  stream.Write("new text");
  stream.Write("more");  // already failed: no second report
  const std::string writeReport = testing::internal::GetCapturedStderr();
  EXPECT_NE(writeReport.find(target.string()), std::string::npos) << writeReport;
  EXPECT_NE(writeReport.find(std::strerror(ENOSPC)), std::string::npos) << writeReport;
  EXPECT_EQ(std::count(writeReport.begin(), writeReport.end(), '\n'), 1) << writeReport;

  testing::internal::CaptureStderr();
  // After a failed write Close must not rename, or the target would be replaced by an incomplete
  // text. It only removes the new file, and says nothing more.
  stream.Close();
  stream.Close();
  const std::string closeReport = testing::internal::GetCapturedStderr();
  EXPECT_EQ(closeReport, "") << "the failed write was the file's one report";
  EXPECT_EQ(ReadFile(target), "old text");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"settings"});
}

TEST_F(FilesTest, AFailedRenameIsReportedAndRemovesTheNewFile) {
  // A folder in the target's place cannot be replaced by a file.
  auto item = FolderItem().Child("taken");
  ASSERT_TRUE(fs::create_directory(item->Path()));
  // This still succeeds, because the new file lies beside the target under another name. The
  // conflict shows only at the rename in Close.
  auto stream = item->CreateTextFile();
  ASSERT_NE(stream, nullptr);
  stream->Write("text");
  testing::internal::CaptureStderr();
  stream->Close();
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find(item->Path().string()), std::string::npos) << report;
  EXPECT_TRUE(fs::is_directory(item->Path()));
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"taken"});
}

TEST_F(FilesTest, AFullDiskGivesOneLineWithTheReasonAndKeepsTheOldText) {
  auto item = FolderItem().Child("settings");
  WriteFile(item->Path(), "old");
  testing::internal::CaptureStderr();
  {
    // Room for the captured report (a file too), not for the text.
    ScopedFileSizeLimit limit(4096);
    auto stream = item->CreateTextFile();
    ASSERT_NE(stream, nullptr);
    // 5000 bytes do not fit under the limit of 4096, so part of the text may reach the new file
    // before the write fails. The old text survives because the target is not touched until Close.
    stream->Write(std::string(5000, '1'));
    stream->Write("678");
    stream->Close();
  }
  // Read after the inner block, when the normal size limit is back.
  const std::string report = testing::internal::GetCapturedStderr();
  EXPECT_EQ(LineCount(report), 1u) << report;
  EXPECT_EQ(report.rfind("testprogram: ", 0), 0u) << report;
  EXPECT_NE(report.find(item->Path().string()), std::string::npos) << report;
  EXPECT_NE(report.find(std::strerror(EFBIG)), std::string::npos) << report;
  EXPECT_EQ(ReadFile(item->Path()), "old");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"settings"});
}

TEST_F(FilesTest, CreateTextFileIsNilWhereNoFileCanBeMadeAndSaysWhyOnce) {
  WriteFile(Folder() / "plain", "x");
  struct Case {
    fs::path place;
    int error;
  };
  std::vector<Case> cases = {{Folder() / "missing" / "settings", ENOENT},
                             {Folder() / "plain" / "settings", ENOTDIR}};
  // The root user may write into any folder, whatever its mode.
  if (geteuid() != 0) {
    fs::create_directory(Folder() / "read-only");
    // Mode 0500 allows listing and entering the folder but not making a file in it, which gives
    // EACCES.
    ASSERT_EQ(chmod((Folder() / "read-only").c_str(), 0500), 0);
    cases.push_back({Folder() / "read-only" / "settings", EACCES});
  }
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(fw::FolderItem(c.place).CreateTextFile(), nullptr) << c.place;
    const std::string report = testing::internal::GetCapturedStderr();
    // The whole line is compared, so a second report or a different reason would fail as well.
    EXPECT_EQ(report, "testprogram: cannot save " + c.place.string() + ": " + std::strerror(c.error) + "\n");
  }
}

TEST_F(FilesTest, AFileLargerThanTheLimitCannotBeOpened) {
  struct Case {
    const char* name;
    uintmax_t size;
    bool opens;
  };
  // The limit itself is still allowed. 4 GiB is 2 to the power of 32: a size cut to 32 bits would
  // become 0 and pass, so that row needs the full width.
  const Case cases[] = {
      {"exactly the limit", fw::kMaxTextFileBytes, true},
      {"one byte more", fw::kMaxTextFileBytes + 1, false},
      {"4 GiB", uintmax_t{4} << 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = FolderItem().Child(c.name);
    MakeSparseFile(item->Path(), c.size);
    auto input = item->OpenAsTextFile();
    EXPECT_EQ(input != nullptr, c.opens);
    if (input) {
      EXPECT_EQ(input->ReadAll().size(), c.size);
    }
  }
}

TEST_F(FilesTest, AFileThatGrowsAfterItWasOpenedIsReadNoFurtherThanTheLimit) {
  auto item = FolderItem().Child("growing");
  WriteFile(item->Path(), "12");
  // The file has 2 bytes now, so it passes the size check at opening; the reading must keep to the
  // limit by itself.
  auto input = item->OpenAsTextFile();
  ASSERT_NE(input, nullptr);
  std::ofstream(item->Path(), std::ios::binary | std::ios::app)
      << std::string(3 * fw::kMaxTextFileBytes, '3');
  const std::string text = input->ReadAll();
  EXPECT_EQ(text.size(), fw::kMaxTextFileBytes);
  // The "3" after "12" shows that the appended part is read too, up to the limit counted from the
  // start of the file.
  EXPECT_EQ(text.substr(0, 3), "123");
  EXPECT_EQ(input->ReadAll(), "");
}

TEST_F(FilesTest, OpenAsTextFileIsNilForWhatIsNoReadableRegularFile) {
  // Opening a fifo for reading normally waits for a writer, so a plain open would hang the test
  // here.
  ASSERT_EQ(mkfifo((Folder() / "fifo").c_str(), 0600), 0);  // nobody writes: must not block
  fs::create_directory(Folder() / "folder");
  std::error_code error;
  // With the error code a link that cannot be made does not throw. The name is then simply
  // missing, which also has to give a null pointer.
  fs::create_symlink("/dev/zero", Folder() / "zero", error);  // must not read forever
  fs::create_symlink(Folder() / "missing", Folder() / "dangling", error);
  for (const char* name : {"missing", "folder", "fifo", "zero", "dangling"}) {
    EXPECT_EQ(FolderItem().Child(name)->OpenAsTextFile(), nullptr) << name;
  }
}

TEST_F(FilesTest, PreferencesIsXdgConfigHomeMadePrivateWhenMissing) {
  // Neither of the two levels exists, so both have to be created, and both are checked for mode
  // 0700.
  const fs::path config = Folder() / "new" / "config";
  ScopedEnvironment xdg("XDG_CONFIG_HOME", config.string());
  auto preferences = fw::SpecialFolder::Preferences();
  ASSERT_NE(preferences, nullptr);
  EXPECT_EQ(preferences->Path(), config);
  EXPECT_TRUE(fs::is_directory(config));
  EXPECT_EQ(ModeOf(config), 0700u);
  EXPECT_EQ(ModeOf(config.parent_path()), 0700u);
  // An existing folder is used as it is.
  ASSERT_EQ(chmod(config.c_str(), 0755), 0);
  // A second call must not tighten the mode of a folder that is already there.
  ASSERT_NE(fw::SpecialFolder::Preferences(), nullptr);
  EXPECT_EQ(ModeOf(config), 0755u);
}

TEST_F(FilesTest, PreferencesIsNilWhenAFileIsInTheWay) {
  WriteFile(Folder() / "plain", "x");
  // First the file stands where the folder should be, then where its parent should be; neither can
  // be turned into a folder.
  for (const fs::path& config : {Folder() / "plain", Folder() / "plain" / "config"}) {
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config.string());
    EXPECT_EQ(fw::SpecialFolder::Preferences(), nullptr) << config;
  }
}

TEST_F(FilesTest, PreferencesFallsBackToHomeConfig) {
  // An unset, an empty and a relative value all count as no value, and HOME decides. A relative
  // path would otherwise depend on the current directory.
  for (const std::optional<std::string>& xdg : {std::optional<std::string>(), std::optional<std::string>(""),
                                                std::optional<std::string>("relative/config")}) {
    ScopedEnvironment xdgVariable("XDG_CONFIG_HOME", xdg);
    // HOME points into the test's folder, so the user's real .config is not touched. The first
    // round creates .config there and the later ones find it.
    ScopedEnvironment home("HOME", Folder().string());
    auto preferences = fw::SpecialFolder::Preferences();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->Path(), Folder() / ".config");
    EXPECT_TRUE(fs::is_directory(Folder() / ".config"));
  }
}

}  // namespace
