#include "framework/files/FolderItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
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

namespace {

namespace fs = std::filesystem;

// Sets (or unsets, for nullopt) an environment variable for one scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ScopedUmask {
 public:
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
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return static_cast<mode_t>(-1);
  return info.st_mode & 07777;
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(temp_.Path().empty()) << "mkdtemp failed"; }
  const fs::path& Folder() const { return temp_.Path(); }
  fw::FolderItem FolderItem() const { return fw::FolderItem(temp_.Path()); }

  // Writes `text` through a replacing stream and closes it.
  void Save(const fw::FolderItem& item, const std::string& text) {
    auto stream = item.CreateTextFile();
    ASSERT_NE(stream, nullptr) << item.Path();
    stream->Write(text);
    stream->Close();
  }

 private:
  fake::TempDir temp_;
};

TEST_F(FilesTest, ChildRefusesNamesThatLeaveTheFolder) {
  const std::string refused[] = {"", ".", "..", "/", "a/b", "/etc", "../x", "a/",
                                 std::string("a\0b", 3), std::string(1, '\0')};
  for (const std::string& name : refused) {
    EXPECT_EQ(FolderItem().Child(name), nullptr) << "name: \"" << name << "\"";
  }
  const std::string accepted[] = {"settings", ".hidden", "...", "a b", "x..y"};
  for (const std::string& name : accepted) {
    auto child = FolderItem().Child(name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_EQ(child->Path(), Folder() / name);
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
  const std::string text = std::string("line 1\r\nline 2\n\0\xff\xfe end", 23);
  Save(*item, text);
  auto input = item->OpenAsTextFile();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->ReadAll(), text);
  EXPECT_EQ(input->ReadAll(), "");  // nothing is left
  input->Close();
  input->Close();
  EXPECT_EQ(input->ReadAll(), "");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"data"});  // no temporary left
}

TEST_F(FilesTest, EveryEdgeIntegerSurvivesAFile) {
  auto item = FolderItem().Child("number");
  for (int32_t value : {std::numeric_limits<int32_t>::min(), -1, 0, 1,
                        std::numeric_limits<int32_t>::max()}) {
    Save(*item, fw::Str(value));
    auto input = item->OpenAsTextFile();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(fw::RuntimeCvtReal64ToSInt32(fw::CDbl(input->ReadAll())), value);
  }
}

TEST_F(FilesTest, AShorterTextReplacesALongerOneWhole) {
  auto item = FolderItem().Child("settings");
  Save(*item, "1234567890 a long first text");
  Save(*item, "7");
  EXPECT_EQ(ReadFile(item->Path()), "7");
}

TEST_F(FilesTest, NewFilesGetTheUmaskAndReplacedFilesKeepTheirMode) {
  ScopedUmask mask(022);
  auto fresh = FolderItem().Child("fresh");
  Save(*fresh, "a");
  EXPECT_EQ(ModeOf(fresh->Path()), 0644u);

  auto kept = FolderItem().Child("kept");
  WriteFile(kept->Path(), "old");
  ASSERT_EQ(chmod(kept->Path().c_str(), 0640), 0);
  Save(*kept, "new");
  EXPECT_EQ(ModeOf(kept->Path()), 0640u);
  EXPECT_EQ(ReadFile(kept->Path()), "new");
}

TEST_F(FilesTest, AnUnclosedStreamLeavesTheTargetAsItWas) {
  auto item = FolderItem().Child("settings");
  WriteFile(item->Path(), "old text");
  {
    auto stream = item->CreateTextFile();
    ASSERT_NE(stream, nullptr);
    stream->Write("new");
    EXPECT_EQ(Entries(Folder()).size(), 2u);  // the target and the new file beside it
  }
  EXPECT_EQ(ReadFile(item->Path()), "old text");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"settings"});
}

TEST_F(FilesTest, AFailedWriteIsReportedAndLeavesTheTargetAsItWas) {
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "/dev/full is not available here";
  const fs::path target = Folder() / "settings";
  const fs::path temporary = Folder() / ".settings.test";
  WriteFile(target, "old text");
  WriteFile(temporary, "");
  fw::TextOutputStream stream(full, temporary, target);

  testing::internal::CaptureStderr();
  stream.Write("new text");
  stream.Write("more");  // already failed: no second report
  const std::string writeReport = testing::internal::GetCapturedStderr();
  EXPECT_NE(writeReport.find(target.string()), std::string::npos) << writeReport;
  EXPECT_NE(writeReport.find(std::strerror(ENOSPC)), std::string::npos) << writeReport;
  EXPECT_EQ(std::count(writeReport.begin(), writeReport.end(), '\n'), 1) << writeReport;

  testing::internal::CaptureStderr();
  stream.Close();
  stream.Close();
  const std::string closeReport = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(closeReport.begin(), closeReport.end(), '\n'), 1) << closeReport;
  EXPECT_EQ(ReadFile(target), "old text");
  EXPECT_EQ(Entries(Folder()), std::vector<std::string>{"settings"});
}

TEST_F(FilesTest, AFailedRenameIsReportedAndRemovesTheNewFile) {
  // A folder in the target's place cannot be replaced by a file.
  auto item = FolderItem().Child("taken");
  ASSERT_TRUE(fs::create_directory(item->Path()));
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

TEST_F(FilesTest, CreateTextFileIsNilWhereNoFileCanBeMade) {
  WriteFile(Folder() / "plain", "x");
  const fs::path places[] = {Folder() / "missing" / "settings", Folder() / "plain" / "settings"};
  for (const fs::path& place : places) {
    EXPECT_EQ(fw::FolderItem(place).CreateTextFile(), nullptr) << place;
  }
}

TEST_F(FilesTest, OpenAsTextFileIsNilForWhatIsNoReadableRegularFile) {
  ASSERT_EQ(mkfifo((Folder() / "fifo").c_str(), 0600), 0);  // nobody writes: must not block
  fs::create_directory(Folder() / "folder");
  std::error_code error;
  fs::create_symlink("/dev/zero", Folder() / "zero", error);  // must not read forever
  fs::create_symlink(Folder() / "missing", Folder() / "dangling", error);
  for (const char* name : {"missing", "folder", "fifo", "zero", "dangling"}) {
    EXPECT_EQ(FolderItem().Child(name)->OpenAsTextFile(), nullptr) << name;
  }
}

TEST_F(FilesTest, PreferencesIsXdgConfigHomeMadePrivateWhenMissing) {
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
  ASSERT_NE(fw::SpecialFolder::Preferences(), nullptr);
  EXPECT_EQ(ModeOf(config), 0755u);
}

TEST_F(FilesTest, PreferencesIsNilWhenAFileIsInTheWay) {
  WriteFile(Folder() / "plain", "x");
  for (const fs::path& config : {Folder() / "plain", Folder() / "plain" / "config"}) {
    ScopedEnvironment xdg("XDG_CONFIG_HOME", config.string());
    EXPECT_EQ(fw::SpecialFolder::Preferences(), nullptr) << config;
  }
}

TEST_F(FilesTest, PreferencesFallsBackToHomeConfig) {
  for (const std::optional<std::string>& xdg :
       {std::optional<std::string>(), std::optional<std::string>(""),
        std::optional<std::string>("relative/config")}) {
    ScopedEnvironment xdgVariable("XDG_CONFIG_HOME", xdg);
    ScopedEnvironment home("HOME", Folder().string());
    auto preferences = fw::SpecialFolder::Preferences();
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->Path(), Folder() / ".config");
    EXPECT_TRUE(fs::is_directory(Folder() / ".config"));
  }
}

}  // namespace
