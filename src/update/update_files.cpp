/*
 * Moves the update record between memory and the "setup" section of the state file. initloaclparam
 * loads it at start; the write functions store the outcome of a check, a refusal, a rollback or a
 * waiting build. Each writer hands its keys to a single IniWriteStrings call and reports failure
 * both in the log and in its result. Where a writer also changes the record in memory, it does so
 * first, so that change stands even when the file cannot be written.
 */
#include "update/update_files.h"

#include <string>

#include "log/write_log.h"
#include "update/update_state.h"
#include "util/ini_file.h"
#include "util/text.h"

namespace gamelogin {
namespace {

constexpr std::string_view kSection = "setup";

std::string ParamFile(const UpdateState& state) {
  return state.Read([](const UpdateStateData& data) { return data.ParamFile; });
}

// Writes the five keys in their fixed order with one rewrite of the file; all or none.
Result<void> WriteSetupRecord(const UpdateState& state, std::string_view force_copy,
                              std::string_view version, std::string_view checksum,
                              std::string_view self_path, std::string_view tmp_file) {
  const std::string path = ParamFile(state);
  // Stored in lower case because TakesUpEarlierBuild compares it as exact text with the page's
  // lowered checksum: "AB12" is written as "ab12".
  const std::string lower_checksum = AsciiLower(checksum);
  const IniKeyValue keys[] = {
      {"forcecopy", force_copy},  {"lastver", version},        {"lastmd5", lower_checksum},
      {"lastsrcpath", self_path}, {"lastupdatetmp", tmp_file},
  };
  if (const IniWriteResult written = IniWriteStrings(path, kSection, keys); !written) {
    // Pair is the index of the key at fault, so 2 logs "lastmd5".
    Log(FormatS("state file write failed:%s:%s", {path, keys[written.Error().Pair].first}));
    return Failure{"cannot write the state file"};
  }
  return {};
}

}  // namespace

void initloaclparam(UpdateState& state) {
  const std::string path = ParamFile(state);
  // All the keys are read before Modify is entered, which leaves only assignments inside its
  // callback.
  const IniFileView file(path);
  const int32_t force_copy = file.ReadInt(kSection, "forcecopy", 0);
  const std::string last_ver = file.ReadString(kSection, "lastver", "");
  const std::string last_md5 = file.ReadString(kSection, "lastmd5", "");
  const std::string last_src_path = file.ReadString(kSection, "lastsrcpath", "");
  const std::string last_update_tmp = file.ReadString(kSection, "lastupdatetmp", "");
  const std::string no_replace_md5 = file.ReadString(kSection, "noreplacemd5", "");
  const std::string bad_md5 = file.ReadString(kSection, "badmd5", "");

  // A copy taken inside Modify, so the log line shows one consistent picture, including values the
  // file did not supply.
  UpdateStateData now;
  state.Modify([&](UpdateStateData& data) {
    data.ForceCopy = force_copy;
    data.LastVer = last_ver;
    // An empty lastver leaves CurVersion at the value it had; with "2.1" in the file both LastVer
    // and CurVersion become "2.1".
    if (!last_ver.empty()) {
      data.CurVersion = last_ver;
    }
    data.LastMd5 = last_md5;
    // SelfMd5 likewise keeps its value when the file has no checksum.
    if (!last_md5.empty()) {
      data.SelfMd5 = last_md5;
    }
    data.LastSrcPath = last_src_path;
    data.LastUpdateTmp = last_update_tmp;
    data.NoReplaceMd5 = no_replace_md5;
    data.BadMd5 = bad_md5;
    now = data;
  });

  Log(std::string(54, '='));
  Log(FormatS("initloaclparam(%s):%s:%s:%s:%s:%s:%s",
              {std::to_string(now.ForceCopy), now.LastVer, now.CurVersion, now.LastMd5, now.SelfMd5,
               now.LastUpdateTmp, now.LastSrcPath}));
}

std::string getTmpFile(const UpdateState& state) {
  const std::string tmp_file = state.Read([](const UpdateStateData& data) { return data.TmpFile; });
  Log(FormatS("getTmpFile:%s", {tmp_file}));
  return tmp_file;
}

Result<void> WritePassedCheckRecord(UpdateState& state, std::string_view version,
                                    std::string_view checksum, std::string_view self_path) {
  // Only the waiting-build fields change in memory; version, checksum and self_path go to the file
  // alone.
  state.Modify([](UpdateStateData& data) {
    data.ForceCopy = 0;
    data.LastUpdateTmp.clear();
  });
  // HasEarlierBuild needs forcecopy 1 and a non-empty lastupdatetmp, so after this record the next
  // start finds no build to take up.
  return WriteSetupRecord(state, "0", version, checksum, self_path, "");
}

Result<void> WriteNoReplaceRecord(UpdateState& state, std::string_view checksum) {
  state.Modify([&](UpdateStateData& data) { data.NoReplaceMd5 = checksum; });
  const std::string path = ParamFile(state);
  const std::string lower_checksum = AsciiLower(checksum);
  // The list holds this key alone, so a refusal does not rewrite the record of the last check or
  // of a waiting build.
  const IniKeyValue keys[] = {{"noreplacemd5", lower_checksum}};
  if (!IniWriteStrings(path, kSection, keys)) {
    Log(FormatS("state file write failed:%s:%s", {path, "noreplacemd5"}));
    return Failure{"cannot write the state file"};
  }
  return {};
}

Result<void> WriteRolledBackRecord(UpdateState& state, std::string_view checksum) {
  // The record named the bad build as the one in place; which build runs now is not known
  // until the next version check.
  state.Modify([&](UpdateStateData& data) {
    data.BadMd5 = checksum;
    data.ForceCopy = 0;
    data.LastVer.clear();
    data.LastMd5.clear();
    data.LastUpdateTmp.clear();
    // The default comes from a fresh UpdateStateData, so it follows the struct if its initial
    // version changes.
    data.CurVersion = UpdateStateData{}.CurVersion;
    // initloaclparam may have seeded this cache from lastmd5, which named the build now rolled
    // back; keeping it would pass that checksum off as the running program's.
    data.SelfMd5.clear();
  });
  const std::string path = ParamFile(state);
  const std::string lower_checksum = AsciiLower(checksum);
  // lastsrcpath is left out on purpose of the list's scope: neither the file's value nor the
  // record's LastSrcPath is changed here.
  const IniKeyValue keys[] = {{"badmd5", lower_checksum},
                              {"forcecopy", "0"},
                              {"lastver", ""},
                              {"lastmd5", ""},
                              {"lastupdatetmp", ""}};
  if (const IniWriteResult written = IniWriteStrings(path, kSection, keys); !written) {
    Log(FormatS("state file write failed:%s:%s", {path, keys[written.Error().Pair].first}));
    return Failure{"cannot write the state file"};
  }
  return {};
}

// The record is const here, so ForceCopy and LastUpdateTmp in memory stay as they are. The next
// initloaclparam reads the "1" and the path, and HasEarlierBuild then holds if tmp_file is not
// empty.
Result<void> WritePendingBuildRecord(const UpdateState& state, std::string_view version,
                                     std::string_view checksum, std::string_view self_path,
                                     std::string_view tmp_file) {
  return WriteSetupRecord(state, "1", version, checksum, self_path, tmp_file);
}

}  // namespace gamelogin
