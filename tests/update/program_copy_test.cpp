#include "update/program_copy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace gamelogin {
namespace {

TEST(ProgramCopy, RoleFollowsWhereTheProgramIsAndWhoCanReplaceIt) {
  const std::string copy = "/home/p/.local/share/gamelogin-4417/gamelogin-4417";
  const struct {
    const char* program;
    bool can_replace;
    const char* copy;
    ProgramRole role;
  } cases[] = {
      {"/usr/bin/gamelogin-4417", false, copy.c_str(), ProgramRole::Seed},
      // Root may write /usr/bin, yet the package's file must stay the package's.
      {"/usr/bin/gamelogin-4417", true, copy.c_str(), ProgramRole::Seed},
      {"/usr/games/gamelogin-4417", true, copy.c_str(), ProgramRole::Seed},
      {"/usr/local/bin/gamelogin-4417", true, copy.c_str(), ProgramRole::InPlace},
      {"/usr/local/bin/gamelogin-4417", false, copy.c_str(), ProgramRole::Seed},
      {"/home/p/games/gamelogin-4417/bin/gamelogin-4417", true, copy.c_str(), ProgramRole::InPlace},
      {"/opt/shared/gamelogin-4417", false, copy.c_str(), ProgramRole::Seed},
      // The copy itself runs, whatever its folder allows; an unknown copy place never matches.
      {copy.c_str(), false, copy.c_str(), ProgramRole::PlayerCopy},
      {copy.c_str(), true, copy.c_str(), ProgramRole::PlayerCopy},
      {"/usr/bin/gamelogin-4417", false, "", ProgramRole::Seed},
      {"/usr-not/bin/gamelogin-4417", true, copy.c_str(), ProgramRole::InPlace},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoleOfProgram({c.program, c.can_replace, c.copy}), c.role)
        << c.program << " can replace " << c.can_replace;
  }
}

SignatureResult Signed(uint8_t key_byte, uint64_t stamp, int32_t edition = 5) {
  SignatureResult result{SignatureStatus::Valid, {}, stamp, BuildTarget{"4417", edition}};
  result.key.fill(key_byte);
  return result;
}

SignatureResult WithStatus(SignatureStatus status) {
  SignatureResult result = Signed(1, 100);
  result.status = status;
  return result;
}

TEST(ProgramCopy, SeedKeepsOnlyAGoodCopyOfItsOwnPublisherThatIsNotOlder) {
  const struct {
    const char* name;
    SignatureResult seed;
    std::optional<SignatureResult> copy;
    SeedStep step;
    const char* why;
  } cases[] = {
      {"no copy yet", Signed(1, 100), std::nullopt, SeedStep::Make, "made it"},
      {"same build", Signed(1, 100), Signed(1, 100), SeedStep::Keep, "kept it"},
      {"updated since", Signed(1, 100), Signed(1, 250), SeedStep::Keep, "kept it"},
      {"package upgraded", Signed(1, 300), Signed(1, 250), SeedStep::Replace,
       "the installed package is newer (signing stamp 300 over 250)"},
      {"other publisher", Signed(1, 100), Signed(2, 900), SeedStep::Replace, "another publisher"},
      {"other edition", Signed(1, 100), Signed(1, 900, 6), SeedStep::Replace, "another launcher"},
      {"cut short", Signed(1, 100), WithStatus(SignatureStatus::NoTrailer), SeedStep::Replace,
       "damaged or unsigned"},
      {"altered", Signed(1, 100), WithStatus(SignatureStatus::BadSignature), SeedStep::Replace,
       "damaged or unsigned"},
      {"unreadable", Signed(1, 100), WithStatus(SignatureStatus::Unreadable), SeedStep::Replace,
       "damaged or unsigned"},
      {"unsigned seed", WithStatus(SignatureStatus::NoTrailer), Signed(2, 1), SeedStep::Keep,
       "kept it"},
  };
  for (const auto& c : cases) {
    const SeedDecision decision = DecideSeedStep(c.seed, c.copy);
    EXPECT_EQ(decision.Step, c.step) << c.name;
    EXPECT_NE(decision.Why.find(c.why), std::string::npos) << c.name << ": " << decision.Why;
  }
}

TEST(ProgramCopy, LogLinesSayWhichCopyRunsAndWhy) {
  const SeedDecision made = DecideSeedStep(Signed(1, 1), std::nullopt);
  EXPECT_EQ(ProgramCopyLine(ProgramRole::PlayerCopy, "/h/c", SeedNote("/usr/bin/g", made)),
            "program copy: the player's own copy /h/c runs and updates itself (started by the "
            "seed /usr/bin/g, which the player cannot replace; the seed made it)");
  EXPECT_EQ(ProgramCopyLine(ProgramRole::PlayerCopy, "/h/c", ""),
            "program copy: the player's own copy /h/c runs and updates itself");
  EXPECT_EQ(ProgramCopyLine(ProgramRole::InPlace, "/h/g", ""),
            "program copy: /h/g runs where it is and updates itself there (the player can "
            "replace it)");
  EXPECT_EQ(SeedRunsItselfLine("/usr/bin/g", "/h/c", "cannot write /h/c: Read-only file system"),
            "program copy: the seed /usr/bin/g runs itself and cannot update (the player cannot "
            "replace it, and the player's copy /h/c cannot be started: cannot write /h/c: "
            "Read-only file system)");
}

}  // namespace
}  // namespace gamelogin
