// Which copy of the launcher runs. A launcher updates itself by replacing its own program
// file, which a player cannot do to a copy that a package manager installed under /usr.
// Such a copy is a seed: it copies itself into the player's data folder and starts that
// copy, which from then on is the launcher that runs and updates itself, one per player.
// A copy the player can replace (a portable archive unpacked in the home folder) just runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "update/publisher_check.h"

namespace gamelogin {

struct ProgramPlace {
  std::string ProgramPath;     // the running program file, without links
  bool PlayerCanReplace = false;  // the player may write the program's folder
  std::string PlayerCopyPath;  // the player's own copy, in the same form
};

enum class ProgramRole {
  PlayerCopy,  // the running program is the player's own copy
  InPlace,     // it can be replaced by the player: it runs and updates where it is
  Seed,        // it cannot: the player's own copy runs instead
};

// Folders that a package manager owns: a program there is a seed even for a user who
// could write them (root), so that an update never changes a file of an installed package.
bool IsPackageProgramFolder(std::string_view program_path);

ProgramRole RoleOfProgram(const ProgramPlace& place);

enum class SeedStep {
  Keep,     // the player's copy is the seed's build or a later update of it
  Make,     // there is no copy yet
  Replace,  // the copy is damaged, from another publisher or for another launcher, or
            // older than the seed
};

struct SeedDecision {
  SeedStep Step = SeedStep::Keep;
  std::string Why;  // for the log line
};

// What a seed does with the player's copy, from the two signatures (`copy` empty: there is
// no copy). An installed package that is newer than the player's copy (by signing stamp)
// replaces it, so that upgrading the package reaches every player.
SeedDecision DecideSeedStep(const SignatureResult& seed,
                            const std::optional<SignatureResult>& copy);

// The start's log line for a program that runs where it is: the player's copy (with
// `seed_note`, the seed's own line when a seed started it) or a program run in place.
std::string ProgramCopyLine(ProgramRole role, const std::string& program_path,
                            const std::string& seed_note);

// The seed's note handed to the player's copy it starts: which seed, and what it did.
std::string SeedNote(const std::string& seed_path, const SeedDecision& decision);

// The log line of a seed that runs itself because its copy failed (`why`).
std::string SeedRunsItselfLine(const std::string& seed_path, const std::string& copy_path,
                               const std::string& why);

}  // namespace gamelogin
