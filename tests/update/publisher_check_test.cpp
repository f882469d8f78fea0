#include "update/publisher_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "fakes/pattern_bytes.h"
#include "fakes/temp_folder.h"
#include "startup/launcher_profile.h"
#include "update/publisher_signing.h"

namespace gamelogin {
namespace {

using testing::PatternBytes;
using testing::TempFolder;

class PublisherCheck : public ::testing::Test {
 protected:
  // Builds the expected bytes in memory, independently of SignFile, so that its output can be
  // compared with them.
  std::string Signed(std::string_view content, const SigningKey& key,
                     uint64_t stamp = kStamp) const {
    return std::string(content) + key.TrailerFor(content, stamp);
  }
  PublisherVerdict JudgeBytes(std::string_view build) {
    // Each call overwrites the same file, so only the latest build is on disk.
    folder_.Write("build", build);
    return JudgePublisher(CheckFileSignature(folder_.File("build")), trusted_);
  }

  static constexpr uint64_t kStamp = 1700000000;

  TempFolder folder_;
  SigningKey publisher_ = SigningKey::Generate();
  TrustedPublisher trusted_{publisher_.PublicKey(), kStamp, "", std::nullopt};
};

TEST_F(PublisherCheck, AcceptsOnlyIntactBuildsOfTheSamePublisher) {
  const std::string content = PatternBytes(3 << 20);  // spans several read pieces
  const std::string good = Signed(content, publisher_);

  std::string altered_content = good;
  altered_content[1234567] ^= 0x01;
  std::string altered_signature = good;
  altered_signature[content.size() + 5] ^= 0x80;
  std::string altered_key = good;
  altered_key[content.size() + kSigningStampSize + kSignatureSize + 3] ^= 0x10;
  // A replayed build cannot claim a newer stamp: the stamp is signed.
  std::string altered_stamp = Signed(content, publisher_, kStamp - 1);
  altered_stamp[content.size()] ^= 0x01;  // its highest byte

  const struct {
    const char* name;
    std::string build;
    PublisherVerdict verdict;
  } cases[] = {
      {"good", good, PublisherVerdict::Passed},
      {"empty content", Signed("", publisher_), PublisherVerdict::Passed},
      {"altered content byte", altered_content, PublisherVerdict::BadSignature},
      {"altered signature byte", altered_signature, PublisherVerdict::BadSignature},
      {"altered key byte", altered_key, PublisherVerdict::BadSignature},
      {"altered stamp byte", altered_stamp, PublisherVerdict::BadSignature},
      {"signed later", Signed(content, publisher_, kStamp + 1), PublisherVerdict::Passed},
      {"signed earlier", Signed(content, publisher_, kStamp - 1), PublisherVerdict::OlderBuild},
      {"stamp zero", Signed(content, publisher_, 0), PublisherVerdict::OlderBuild},
      {"content cut short", good.substr(0, 1000) + good.substr(content.size()),
       PublisherVerdict::BadSignature},
      {"last byte missing", good.substr(0, good.size() - 1), PublisherVerdict::Unsigned},
      {"no trailer", content, PublisherVerdict::Unsigned},
      {"empty file", "", PublisherVerdict::Unsigned},
      {"foreign publisher", Signed(content, SigningKey::Generate()),
       PublisherVerdict::ForeignPublisher},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JudgeBytes(c.build), c.verdict) << c.name;
  }
  EXPECT_EQ(JudgePublisher(CheckFileSignature(folder_.File("missing")), trusted_),
            PublisherVerdict::Unreadable);
}

TEST_F(PublisherCheck, StreamingInAnyPiecesGivesTheSameResult) {
  const std::string content = PatternBytes(5000);
  const std::string good = Signed(content, publisher_);
  for (size_t piece : {size_t{1}, size_t{7}, kSignatureTrailerSize, size_t{113}, good.size()}) {
    SignatureStream stream;
    for (size_t at = 0; at < good.size(); at += piece) {
      stream.Update(std::string_view(good).substr(at, piece));
    }
    const SignatureResult result = stream.Finish();
    EXPECT_EQ(result.status, SignatureStatus::Valid) << piece;
    EXPECT_EQ(result.key, publisher_.PublicKey()) << piece;
    EXPECT_EQ(result.stamp, kStamp) << piece;
  }
}

TEST_F(PublisherCheck, AnUnsignedOrBadlySignedRunningProgramTrustsNobody) {
  const std::string content = PatternBytes(10000);
  folder_.Write("unsigned-program", content);
  std::string bad = Signed(content, publisher_);
  bad[10] ^= 1;
  folder_.Write("badly-signed-program", bad);
  folder_.Write("signed-program", Signed(content, publisher_));

  const TrustedPublisher unsigned_self = TrustedPublisherOf(folder_.File("unsigned-program"));
  EXPECT_FALSE(unsigned_self.key);
  EXPECT_NE(unsigned_self.refusal.find("not signed"), std::string::npos);
  const TrustedPublisher bad_self = TrustedPublisherOf(folder_.File("badly-signed-program"));
  EXPECT_FALSE(bad_self.key);
  EXPECT_NE(bad_self.refusal.find("invalid"), std::string::npos);
  EXPECT_FALSE(TrustedPublisherOf(folder_.File("missing")).key);

  const TrustedPublisher self = TrustedPublisherOf(folder_.File("signed-program"));
  ASSERT_TRUE(self.key);
  EXPECT_EQ(*self.key, publisher_.PublicKey());
  EXPECT_EQ(self.stamp, kStamp);

  const SignatureResult good_build = {SignatureStatus::Valid, publisher_.PublicKey(), kStamp,
                                      std::nullopt};
  EXPECT_EQ(JudgePublisher(good_build, unsigned_self), PublisherVerdict::NoTrustedPublisher);
  EXPECT_EQ(JudgePublisher(good_build, self), PublisherVerdict::Passed);
}

TEST_F(PublisherCheck, SignFileAppendsOrReplacesTheTrailer) {
  const std::string content = PatternBytes(200000);
  folder_.Write("program", content);
  SignFile(folder_.File("program"), publisher_, kStamp);
  EXPECT_EQ(folder_.Read("program"), Signed(content, publisher_));

  // Signing again, with another key and stamp, replaces the trailer instead of stacking
  // one more.
  const SigningKey other = SigningKey::Generate();
  SignFile(folder_.File("program"), other, kStamp + 60);
  EXPECT_EQ(folder_.Read("program"), Signed(content, other, kStamp + 60));
  const SignatureResult result = CheckFileSignature(folder_.File("program"));
  EXPECT_EQ(result.status, SignatureStatus::Valid);
  EXPECT_EQ(result.key, other.PublicKey());
  EXPECT_EQ(result.stamp, kStamp + 60);

  EXPECT_THROW(SignFile(folder_.File("missing"), publisher_, kStamp), std::runtime_error);
}

// A program names its launcher in a section (this test program links the built-in
// profile): signing puts that target under the signature, and signing again replaces
// both the target block and the trailer.
TEST_F(PublisherCheck, SignFileSignsTheLauncherAProgramNames) {
  const std::string program = testing::ReadFile("/proc/self/exe");
  ASSERT_FALSE(program.empty());
  folder_.Write("program", program);
  const LauncherProfile profile = BuiltInProfile();
  const BuildTarget own{profile.AgentId, profile.ClientKind};
  EXPECT_EQ(ProgramBuildTarget(folder_.File("program")), own);

  for (const uint64_t stamp : {kStamp, kStamp + 60}) {
    SignFile(folder_.File("program"), publisher_, stamp);
    EXPECT_EQ(folder_.Read("program").size(),
              program.size() + kBuildTargetBlockSize + kSignatureTrailerSize);
    const SignatureResult result = CheckFileSignature(folder_.File("program"));
    EXPECT_EQ(result.status, SignatureStatus::Valid);
    EXPECT_EQ(result.target, own);
    EXPECT_EQ(ProgramBuildTarget(folder_.File("program")), own);
  }
  TrustedPublisher trusted = trusted_;
  trusted.target = own;
  EXPECT_EQ(JudgePublisher(CheckFileSignature(folder_.File("program")), trusted),
            PublisherVerdict::Passed);
  trusted.target = BuildTarget{own.OperatorId, own.Edition + 1};
  EXPECT_EQ(JudgePublisher(CheckFileSignature(folder_.File("program")), trusted),
            PublisherVerdict::OtherLauncher);

  // The target block is signed: another launcher's name in its place breaks the signature.
  std::string renamed = folder_.Read("program");
  renamed.replace(program.size(), kBuildTargetBlockSize, BuildTargetBytes({"5518", own.Edition}));
  EXPECT_EQ(JudgeBytes(renamed), PublisherVerdict::BadSignature);

  // Files that are not programs of this kind name no launcher.
  folder_.Write("data", PatternBytes(5000));
  EXPECT_EQ(ProgramBuildTarget(folder_.File("data")), std::nullopt);
  SignFile(folder_.File("data"), publisher_, kStamp);
  EXPECT_EQ(CheckFileSignature(folder_.File("data")).target, std::nullopt);
}

TEST_F(PublisherCheck, KeyFilesArePrivateAndNeverOverwritten) {
  const std::string path = folder_.File("key.pem");
  publisher_.SavePemExclusive(path);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Only the owner may read or write the private key; the mask removes the file type bits from the
  // mode.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(SigningKey::LoadPem(path).PublicKey(), publisher_.PublicKey());

  const std::string before = folder_.Read("key.pem");
  EXPECT_THROW(SigningKey::Generate().SavePemExclusive(path), std::runtime_error);
  // The refusal must come before anything is truncated or written, or the existing key would be
  // lost despite the exception.
  EXPECT_EQ(folder_.Read("key.pem"), before);

  folder_.Write("not-a-key.pem", "hello");
  EXPECT_THROW(SigningKey::LoadPem(folder_.File("not-a-key.pem")), std::runtime_error);
}

}  // namespace
}  // namespace gamelogin
