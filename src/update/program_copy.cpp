/*
 * Works only on paths and signature results passed in and touches no file itself. RoleOfProgram
 * sorts the running program into a role; for a seed, DecideSeedStep then compares its signature
 * with that of the player's copy. The decision's Why travels through SeedNote into the line that
 * ProgramCopyLine builds, while SeedRunsItselfLine covers a copy that could not be started.
 */
#include "update/program_copy.h"

namespace gamelogin {

bool IsPackageProgramFolder(std::string_view program_path) {
  // The closing slash matters: "/usr/bin/x" matches, "/usrdata/x" does not.
  return program_path.starts_with("/usr/") && !program_path.starts_with("/usr/local/");
}

ProgramRole RoleOfProgram(const ProgramPlace& place) {
  // Tested before the folder's rights, so the player's copy keeps its role wherever it lies. The
  // empty check stops an unknown copy path from matching an empty program path.
  if (!place.PlayerCopyPath.empty() && place.ProgramPath == place.PlayerCopyPath) {
    return ProgramRole::PlayerCopy;
  }
  if (place.PlayerCanReplace && !IsPackageProgramFolder(place.ProgramPath)) {
    return ProgramRole::InPlace;
  }
  return ProgramRole::Seed;
}

SeedDecision DecideSeedStep(const SignatureResult& seed,
                            const std::optional<SignatureResult>& copy) {
  if (!copy) {
    return {SeedStep::Make, "made it"};
  }
  // Must precede the comparisons below, because stamp and target mean something only for a valid
  // signature.
  if (copy->status != SignatureStatus::Valid) {
    return {SeedStep::Replace, "replaced it: it was damaged or unsigned"};
  }
  // An unsigned seed (a developer's build) has nothing to compare with: a valid copy stays.
  if (seed.status != SignatureStatus::Valid) {
    return {SeedStep::Keep, "kept it"};
  }
  // Keys are compared before stamps, since stamps of different publishers say nothing about which
  // build is newer.
  if (copy->key != seed.key) {
    return {SeedStep::Replace, "replaced it: it was signed by another publisher"};
  }
  // The seed's launcher would refuse such a copy as an update of itself.
  if (copy->target != seed.target) {
    return {SeedStep::Replace, "replaced it: it is a build for another launcher"};
  }
  // Strictly lower: with a seed stamp of 200, a copy at 150 is replaced, while copies at 200 or
  // 250 stay.
  if (copy->stamp < seed.stamp) {
    return {SeedStep::Replace, "replaced it: the installed package is newer (signing stamp " +
                                   std::to_string(seed.stamp) + " over " +
                                   std::to_string(copy->stamp) + ")"};
  }
  return {SeedStep::Keep, "kept it"};
}

std::string ProgramCopyLine(ProgramRole role, const std::string& program_path,
                            const std::string& seed_note) {
  if (role == ProgramRole::InPlace) {
    return "program copy: " + program_path +
           " runs where it is and updates itself there (the player can replace it)";
  }
  std::string line =
      "program copy: the player's own copy " + program_path + " runs and updates itself";
  if (!seed_note.empty()) {
    line += " (" + seed_note + ")";
  }
  return line;
}

std::string SeedNote(const std::string& seed_path, const SeedDecision& decision) {
  return "started by the seed " + seed_path + ", which the player cannot replace; the seed " +
         decision.Why;
}

std::string SeedRunsItselfLine(const std::string& seed_path, const std::string& copy_path,
                               const std::string& why) {
  return "program copy: the seed " + seed_path +
         " runs itself and cannot update (the player cannot replace it, and the player's copy " +
         copy_path + " cannot be started: " + why + ")";
}

}  // namespace gamelogin
