#include "app/program_copy_start.h"

#include <glib.h>
#include <climits>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "desktop_identity.h"
#include "platform/process_info.h"
#include "update/program_copy.h"
#include "update/publisher_check.h"
#include "util/path.h"
#include "util/replace_file.h"

namespace gamelogin {
namespace {

// How a seed tells the copy it started what it did, for the copy's log line.
constexpr char kSeedNoteVariable[] = "GAMELOGIN_SEED_NOTE";

std::string TakeSeedNote() {
  const char* note = std::getenv(kSeedNoteVariable);
  std::string text = note != nullptr ? note : "";
  // Not handed on to the web process, nor to a launcher the install script restarts.
  ::unsetenv(kSeedNoteVariable);
  return text;
}

// The folder without links, as the running program's own path is reported; as given while
// it does not exist.
std::string ResolvedFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  return ::realpath(folder.c_str(), resolved) != nullptr ? std::string(resolved) : folder;
}

}  // namespace

std::string RunPlayerCopyIfSeed(char** argv) {
  const std::string seed_note = TakeSeedNote();
  const std::string program = ProgramPath();
  if (program.empty()) {
    return "program copy: the program file is unknown; it runs where it is";
  }
  g_autofree gchar* folder_name =
      g_build_filename(g_get_user_data_dir(), std::string(kPackageName).c_str(), nullptr);
  std::string folder = ResolvedFolder(folder_name);
  const std::string program_folder = ParentFolder(program);
  const ProgramPlace place{program, ::access(program_folder.c_str(), W_OK) == 0,
                           folder + "/" + FileNameOf(program)};
  const ProgramRole role = RoleOfProgram(place);
  if (role != ProgramRole::Seed) {
    return ProgramCopyLine(role, program, seed_note);
  }

  // Private like the rest of the player's launcher data.
  if (g_mkdir_with_parents(folder.c_str(), 0700) != 0) {
    return SeedRunsItselfLine(program, place.PlayerCopyPath,
                              "cannot make " + folder + ": " + std::strerror(errno));
  }
  folder = ResolvedFolder(folder);
  const std::string copy = folder + "/" + FileNameOf(program);
  std::optional<SignatureResult> copy_signature;
  if (::access(copy.c_str(), F_OK) == 0) {
    copy_signature = CheckFileSignature(copy);
  }
  const SeedDecision decision = DecideSeedStep(CheckFileSignature(program), copy_signature);
  if (decision.Step != SeedStep::Keep) {
    if (const Result<void> copied = ReplaceFileWithCopy(program, copy); !copied) {
      return SeedRunsItselfLine(program, copy, copied.Error().Reason);
    }
  }
  ::setenv(kSeedNoteVariable, SeedNote(program, decision).c_str(), 1);
  ::execv(copy.c_str(), argv);
  const std::string why = std::string("cannot start it: ") + std::strerror(errno);
  ::unsetenv(kSeedNoteVariable);
  return SeedRunsItselfLine(program, copy, why);
}

}  // namespace gamelogin
