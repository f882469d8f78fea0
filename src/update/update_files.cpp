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
Result<void> WriteSetupRecord(const UpdateState& state, std::string_view forceCopy,
                              std::string_view version, std::string_view checksum,
                              std::string_view selfPath, std::string_view tmpFile) {
  const std::string path = ParamFile(state);
  const std::string lowerChecksum = AsciiLower(checksum);
  const IniKeyValue keys[] = {
      {"forcecopy", forceCopy},  {"lastver", version},       {"lastmd5", lowerChecksum},
      {"lastsrcpath", selfPath}, {"lastupdatetmp", tmpFile},
  };
  if (const IniWriteResult written = IniWriteStrings(path, kSection, keys); !written) {
    Log(FormatS("state file write failed:%s:%s", {path, keys[written.Error().Pair].first}));
    return Failure{"cannot write the state file"};
  }
  return {};
}

}  // namespace

void initloaclparam(UpdateState& state) {
  const std::string path = ParamFile(state);
  const IniFileView file(path);
  const int32_t forceCopy = file.ReadInt(kSection, "forcecopy", 0);
  const std::string lastVer = file.ReadString(kSection, "lastver", "");
  const std::string lastMd5 = file.ReadString(kSection, "lastmd5", "");
  const std::string lastSrcPath = file.ReadString(kSection, "lastsrcpath", "");
  const std::string lastUpdateTmp = file.ReadString(kSection, "lastupdatetmp", "");

  UpdateStateData now;
  state.Modify([&](UpdateStateData& data) {
    data.ForceCopy = forceCopy;
    data.LastVer = lastVer;
    if (!lastVer.empty()) {
      data.CurVersion = lastVer;
    }
    data.LastMd5 = lastMd5;
    if (!lastMd5.empty()) {
      data.SelfMd5 = lastMd5;
    }
    data.LastSrcPath = lastSrcPath;
    data.LastUpdateTmp = lastUpdateTmp;
    now = data;
  });

  Log(std::string(54, '='));
  Log(FormatS("initloaclparam(%s):%s:%s:%s:%s:%s:%s",
              {std::to_string(now.ForceCopy), now.LastVer, now.CurVersion, now.LastMd5, now.SelfMd5,
               now.LastUpdateTmp, now.LastSrcPath}));
}

std::string getTmpFile(const UpdateState& state) {
  const std::string tmpFile = state.Read([](const UpdateStateData& data) { return data.TmpFile; });
  Log(FormatS("getTmpFile:%s", {tmpFile}));
  return tmpFile;
}

Result<void> WritePassedCheckRecord(UpdateState& state, std::string_view version,
                                    std::string_view checksum, std::string_view selfPath) {
  state.Modify([](UpdateStateData& data) {
    data.ForceCopy = 0;
    data.LastUpdateTmp.clear();
  });
  return WriteSetupRecord(state, "0", version, checksum, selfPath, "");
}

Result<void> WritePendingBuildRecord(const UpdateState& state, std::string_view version,
                                     std::string_view checksum, std::string_view selfPath,
                                     std::string_view tmpFile) {
  return WriteSetupRecord(state, "1", version, checksum, selfPath, tmpFile);
}

}  // namespace gamelogin
