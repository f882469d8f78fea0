// The operator profile and the shared interface texts.
//
// The built-in values come from the operator's profile file, compiled in at build
// time. The launcher's one profile is owned by its composition root (src/app): filled on
// the main thread during start-up (expansion, configuration overrides, drive scan) and
// handed read-only to the windows and services afterwards.
#pragma once

#include <cstdint>
#include <string>

namespace gamelogin {

// The AIR edition's ClientKind: its login page is AirLoginUrl and it has no F9 key.
inline constexpr int32_t kAirEditionClientKind = 6;

struct LauncherProfile {
  std::string WidgetExeName;
  std::string AutorunValueName;
  std::string FlashCheckUrl;
  std::string FlashCheckPage;
  std::string AccountElementId;
  std::string AirClientExe;
  std::string FamilyCode;
  std::string AgentId;
  std::string OperatorPrefix;
  std::string ZoneBootMarker;
  std::string GameBootMarker;
  std::string AirBootMarker;
  std::string MicroClientMarker;
  std::string LogFileName;
  std::string ParamFileName;
  std::string VersionPageUrl;
  std::string GameTitle;
  std::string ZoneTitleFormat;
  std::string LoginPathMarker;
  std::string LoginPageMarker;
  std::string LoginUrl;
  std::string AirLoginUrl;
  std::string BbsUrl;
  std::string RechargeUrl;
  std::string ServiceUrl;
  std::string HomeUrl;
  std::string LauncherTitle;
  std::string ServerQueryUrl;
  std::string AdUrl;
  bool AutoStartGame = false;
  bool RegisterAutorun = false;
  int32_t ClientKind = 0;
  bool MakerFolderMode = false;
  bool DesktopWidget = false;
  bool CloseHides = false;
  std::string Pmid;
  int32_t UpdateMode = 0;
  // The Flash Player emulator in every page (operators whose games need no Flash turn it
  // off), and the hosts besides the profile's own whose movies and data it may fetch:
  // host names separated by commas or blanks, "*." in front for every subdomain.
  bool FlashEmulator = false;
  std::string FlashHosts;
  // The largest build the self-update downloads, in MiB; 0 means the default (256).
  int32_t MaxBuildMiB = 0;
};

// The 39 fixed user-interface texts, in their declared order.
struct LauncherTexts {
  std::string TxtAutoUpdate;
  std::string TxtCheckUpdate;
  std::string TxtStartingCheck;
  std::string TxtFetchingVersion;
  std::string TxtAlreadyLatest;
  std::string TxtDownloading;
  std::string TxtDownloaded;
  std::string TxtUpdated;
  std::string TxtUpdatedAsk;
  std::string TxtUpdateDoneAsk;
  std::string TxtUpdateDoneCaption;
  std::string TxtUpdatedAsk2;
  std::string TxtPendingAsk;
  std::string TxtPendingCaption;
  std::string TxtChecking;
  std::string TxtCleanBrowser;
  std::string TxtCleanFlash;
  std::string TxtCleanConfirm;
  std::string TxtCleanCaption;
  std::string TxtLogCleanBrowser;
  std::string TxtLogApiCleanError;
  std::string TxtLogApiClean;
  std::string TxtLogCleanFlash;
  std::string TxtLogCleanDns;
  std::string TxtQuitConfirm;
  std::string TxtQuitCaption;
  std::string TxtZoneTitle;
  std::string TxtPageLoaded;
  std::string TxtMenuRefresh;
  std::string TxtMenuShowHide;
  std::string TxtMenuClean;
  std::string TxtMenuHosts;
  std::string TxtMenuExit;
  std::string TxtMenuResetWindow;
  std::string TxtMenuStartGame;
  std::string TxtMenuStopAnimation;
  std::string TxtMenuHotKey;
  std::string TxtFlashTooOld;
  std::string TxtFlashCaption;
};

// The built-in values of this build's operator profile (before expansion).
LauncherProfile BuiltInProfile();

// The interface texts; fixed, so one copy serves the whole process.
const LauncherTexts& Texts();

}  // namespace gamelogin
