/*
 * Two files in the temporary folder carry the outcome of an install between program starts, and
 * their presence alone steers this code. At a start, TakeNoteOfRollBack turns the roll-back mark
 * into a log line and a record in UpdateState, then deletes the mark. ConfirmBuildStarted deletes
 * the kept program file, and that deletion is itself the signal. Both get their paths through
 * TempName, so folder and ClientId must be the same as the install script used.
 */
#include "update/previous_build.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "log/handler_errors.h"
#include "log/write_log.h"
#include "update/update_files.h"
#include "util/text.h"

namespace gamelogin {
namespace {

std::string TempName(std::string_view temp_folder, std::string_view client_id,
                     std::string_view what) {
  // Nothing inserts a separator: "/tmp/" and client 7 give "/tmp/aa_7_rolled_back", while "/tmp"
  // would give "/tmpaa_7_rolled_back".
  return std::string(temp_folder) + "aa_" + std::string(client_id) + "_" + std::string(what);
}

// The reason the script wrote: its first line, capped, as it goes into the log.
std::string ReadReason(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text(512, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Cuts the unused zero bytes of the buffer; a file that cannot be opened counts 0 bytes and ends
  // as "no reason given".
  text.resize(static_cast<size_t>(in.gcount()));
  text = text.substr(0, text.find('\n'));
  return text.empty() ? "no reason given" : text;
}

}  // namespace

std::string PreviousBuildPath(std::string_view temp_folder, std::string_view client_id) {
  return TempName(temp_folder, client_id, "previous_build");
}

std::string RollBackMarkPath(std::string_view temp_folder, std::string_view client_id) {
  return TempName(temp_folder, client_id, "rolled_back");
}

void TakeNoteOfRollBack(UpdateState& state, const std::string& temp_folder) {
  const UpdateStateData recorded = state.Snapshot();
  const std::string mark = RollBackMarkPath(temp_folder, recorded.ClientId);
  if (::access(mark.c_str(), F_OK) != 0) {
    return;
  }
  Log(
      FormatS("rolled back to the previous build:%s; version %s (%s) is not downloaded again "
              "until the version page announces another",
              {ReadReason(mark), recorded.LastVer, recorded.LastMd5}));
  // The record comes before the removal of the mark, so a failure or a crash in between repeats
  // the work instead of losing the roll-back.
  if (const Result<void> written = WriteRolledBackRecord(state, recorded.LastMd5); !written) {
    // Kept for the next start, which tries again.
    ReportFailure("recording the roll-back", written.Error());
    return;
  }
  if (::unlink(mark.c_str()) != 0) {
    Log(FormatS("cannot remove %s: %s", {mark, std::strerror(errno)}));
  }
}

void ConfirmBuildStarted(const std::string& temp_folder, const std::string& client_id) {
  const std::string previous = PreviousBuildPath(temp_folder, client_id);
  if (::unlink(previous.c_str()) == 0) {
    // ENOENT is the ordinary case of a start with no kept build, so it is not logged.
    Log("the new build has started: the previous build is no longer kept");
  } else if (errno != ENOENT) {
    Log(FormatS("cannot remove %s: %s", {previous, std::strerror(errno)}));
  }
}

}  // namespace gamelogin
