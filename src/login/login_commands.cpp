/*
 * Turns launcher state into plans the caller carries out; the only state changed here is the
 * visibility flag passed by reference.
 */
#include "login/login_commands.h"

namespace gamelogin {

ShowHidePlan ToggleShowHide(bool& show_main_form, bool in_game, bool minimized) {
  // Minimised with the flag true still gives true, so the flag is not flipped.
  const bool show = minimized || !show_main_form;
  show_main_form = show;
  ShowHidePlan plan;
  plan.LoginWindowsVisible = !in_game && show;
  plan.GameWindowVisible = in_game && show;
  plan.BringToFront = show;
  return plan;
}

ReloadPlan PlanReload(const ReloadInputs& inputs) {
  ReloadPlan plan;
  if (inputs.GameWindowShowing && !inputs.GameUrl.empty() && inputs.InGame) {
    plan.LogLines.push_back("F5 reload game_url!!!");
    plan.ReloadGame = inputs.GameUrl;
  }
  // InGame makes the two branches exclusive: a running game with a hidden window or an empty
  // address reloads nothing.
  if (inputs.LoginWindowShowing && !inputs.InGame) {
    plan.LogLines.push_back("F5 reload login_url!!!");
    plan.ReloadLogin = true;
  }
  return plan;
}

FrontPlan PlanBringLoginToFront(bool message_box_showing, bool progress_window_visible) {
  FrontPlan plan;
  if (!message_box_showing) {
    plan.LogLines.push_back("setwindowpos!");
    plan.ForegroundBackground = true;
  } else {
    plan.LogLines.push_back("setwindowpos on messagebox!");
  }
  if (progress_window_visible) {
    plan.LogLines.push_back("setwindowpos on checkupdate!");
    plan.ProgressTopmost = true;
  }
  return plan;
}

}  // namespace gamelogin
