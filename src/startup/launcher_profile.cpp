/*
 * Holds the fixed Chinese interface texts in one table that is built on first use and shared by
 * reference with every caller.
 */
#include "startup/launcher_profile.h"

namespace gamelogin {

// Some entries are templates: TxtUpdateDoneAsk and TxtPendingAsk hold one "%s", TxtZoneTitle and
// TxtFlashTooOld two, so a changed wording must keep their number and order in step with the
// arguments supplied.
const LauncherTexts& Texts() {
  // Initialisation of a local static is thread-safe and happens once. Designated initialisers must
  // follow the declaration order of LauncherTexts, and a member left out would silently become an
  // empty string.
  static const LauncherTexts texts{
      .TxtAutoUpdate = "自动更新",
      .TxtCheckUpdate = "检查更新",
      .TxtStartingCheck = "正在启动检查更新",
      .TxtFetchingVersion = "正在获取最新版信息",
      .TxtAlreadyLatest = "已经是最新版,不需要更新",
      .TxtDownloading = "正在下载最新版",
      .TxtDownloaded = "最新版下载成功",
      .TxtUpdated = "最新版更新成功",
      .TxtUpdatedAsk = "最新版更新成功,是否需要运行新版本？",
      .TxtUpdateDoneAsk = "《%s》极速登录器更新完成，是否运行新版登陆器？",
      .TxtUpdateDoneCaption = "提示",
      .TxtUpdatedAsk2 = "最新版更新成功,是否需要运行新版本？",
      .TxtPendingAsk = "新版《%s》极速登录器已经下载完成，还没更新，是否要现在更新成新版登录器？",
      .TxtPendingCaption = "提示",
      .TxtChecking = "正在检查更新",
      .TxtCleanBrowser = "清理浏览器缓存",
      .TxtCleanFlash = "清理FLASH缓存",
      // Three lines separated by a bare CR, as the dialog shows them.
      .TxtCleanConfirm =
          "该操作会删除缓存中所有的文件和状态，是否继续\r清理缓存？\r若继续，在输入框中输入\"YES\""
          ":",
      .TxtCleanCaption = "清理缓存",
      .TxtLogCleanBrowser = "清理浏览器缓存",
      .TxtLogApiCleanError = "API清理浏览器缓存(error):",
      .TxtLogApiClean = "API清理浏览器缓存:",
      .TxtLogCleanFlash = "清理flash缓存",
      .TxtLogCleanDns = "清理dns缓存",
      .TxtQuitConfirm = "正在游戏中，是否确认退出游戏《Qelmara》？",
      .TxtQuitCaption = "提示",
      .TxtZoneTitle = "%s[%s区]",
      .TxtPageLoaded = "网页加载完毕！",
      .TxtMenuRefresh = "刷新",
      .TxtMenuShowHide = "隐藏/显示",
      .TxtMenuClean = "清理缓存",
      .TxtMenuHosts = "打开HOSTS",
      .TxtMenuExit = " 退出",
      .TxtMenuResetWindow = "重置窗口",
      .TxtMenuStartGame = "启动游戏",
      .TxtMenuStopAnimation = "停止动画",
      .TxtMenuHotKey = "快捷键F9",
      .TxtFlashTooOld =
          "您安装的flash版本过低,点击确定下载新版flash安装文件,点击取消可以继续游戏,但是"
          "游戏中无法使用右键!!您当前flash版本为:%s(%s)",
      .TxtFlashCaption = "提示",
  };
  return texts;
}

}  // namespace gamelogin
