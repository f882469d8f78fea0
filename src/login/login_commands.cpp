#include "login/login_commands.h"

namespace gamelogin {

ShowHidePlan ToggleShowHide(bool& showMainForm, bool inGame) {
  const bool show = !showMainForm;
  showMainForm = show;
  ShowHidePlan plan;
  plan.LoginWindowsVisible = !inGame && show;
  plan.GameWindowVisible = inGame && show;
  plan.BringToFront = show;
  return plan;
}

ReloadPlan PlanReload(const ReloadInputs& inputs) {
  ReloadPlan plan;
  if (inputs.GameWindowShowing && !inputs.GameUrl.empty() && inputs.InGame) {
    plan.LogLines.push_back("F5 reload game_url!!!");
    plan.ReloadGame = inputs.GameUrl;
  }
  if (inputs.LoginWindowShowing && !inputs.InGame) {
    plan.LogLines.push_back("F5 reload login_url!!!");
    plan.ReloadLogin = true;
  }
  return plan;
}

FrontPlan PlanBringLoginToFront(bool messageBoxShowing, bool progressWindowVisible) {
  FrontPlan plan;
  if (!messageBoxShowing) {
    plan.LogLines.push_back("setwindowpos!");
    plan.LoginTopmost = true;
    plan.ForegroundBackground = true;
  } else {
    plan.LogLines.push_back("setwindowpos on messagebox!");
  }
  if (progressWindowVisible) {
    plan.LogLines.push_back("setwindowpos on checkupdate!");
    plan.ProgressTopmost = true;
  }
  return plan;
}

}  // namespace gamelogin
