#include "update/build_download.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "fakes/pattern_bytes.h"
#include "fakes/temp_folder.h"
#include "update/checksum_text.h"
#include "update/crc32.h"
#include "update/publisher_signing.h"

namespace gamelogin {
namespace {

using testing::PatternBytes;
using testing::TempFolder;

class BuildDownloadTest : public ::testing::Test {
 protected:
  // Adds `build` in pieces of the given sizes, repeated until it is all in.
  static void AddInPieces(BuildDownload& download, std::string_view build,
                          std::initializer_list<size_t> sizes) {
    // An empty build makes no Add call at all. Once the bytes run out within a round, the
    // remaining sizes add empty pieces, which must do no harm. At least one size has to be
    // nonzero, or the loop would not end.
    while (!build.empty()) {
      for (size_t size : sizes) {
        const size_t taken = std::min(size, build.size());
        download.Add(build.substr(0, taken));
        build.remove_prefix(taken);
      }
    }
  }

  std::string PartPath() const { return folder_.File("build.tmp.part"); }

  TempFolder folder_;
  SigningKey publisher_ = SigningKey::Generate();
};

TEST_F(BuildDownloadTest, ChecksAndSavesExactlyTheBytesThatArrived) {
  // Larger than the pieces the file is read back in, and added in uneven pieces, so that
  // the hashing runs behind the writes and across piece boundaries.
  const std::string content = PatternBytes((5 << 20) + 12345);
  const std::string build = content + publisher_.TrailerFor(content, 1700000000);
  folder_.Write("build.tmp.part", "a stale part of an earlier run");

  BuildDownload download(PartPath());
  AddInPieces(download, build, {1, 70001, 1 << 20, 513});
  download.Finish();

  EXPECT_EQ(download.ChecksumText(), ChecksumText(BufferCrc32(build.data(), build.size()).Value()));
  const SignatureResult signature = download.Signature();
  EXPECT_EQ(signature.status, SignatureStatus::Valid);
  EXPECT_EQ(signature.key, publisher_.PublicKey());
  EXPECT_EQ(signature.stamp, 1700000000u);

  download.SaveAs(folder_.File("build.tmp"));
  EXPECT_EQ(folder_.Read("build.tmp"), build);
  EXPECT_FALSE(std::filesystem::exists(PartPath()));
}

TEST_F(BuildDownloadTest, AnAlteredOrEmptyBuildFailsItsChecks) {
  const std::string content = PatternBytes(3 << 20);
  std::string altered = content + publisher_.TrailerFor(content, 1700000000);
  altered[2'000'000] ^= 0x04;

  const struct {
    const char* name;
    std::string build;
    SignatureStatus status;
  } cases[] = {
      {"altered", altered, SignatureStatus::BadSignature},
      {"unsigned", content, SignatureStatus::NoTrailer},
      {"empty", "", SignatureStatus::NoTrailer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildDownload download(PartPath());
    AddInPieces(download, c.build, {300000});
    download.Finish();
    EXPECT_EQ(download.Signature().status, c.status);
    EXPECT_EQ(
        download.ChecksumText(),
        c.build.empty() ? "" : ChecksumText(BufferCrc32(c.build.data(), c.build.size()).Value()));
  }
  EXPECT_FALSE(std::filesystem::exists(PartPath()));
}

TEST_F(BuildDownloadTest, AnAbandonedDownloadLeavesNothingBehind) {
  {
    BuildDownload download(PartPath());
    download.Add(PatternBytes(8 << 20));  // still being hashed when the download goes away
  }
  EXPECT_FALSE(std::filesystem::exists(PartPath()));
}

TEST_F(BuildDownloadTest, APartFileThatCannotBeCreatedIsAnError) {
  // The parent folder does not exist, so the constructor already fails, before any data is added.
  EXPECT_THROW(BuildDownload(folder_.File("missing/build.tmp.part")), std::runtime_error);
}

}  // namespace
}  // namespace gamelogin
