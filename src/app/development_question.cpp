/*
 * Runs a modal box that holds the caller until the player answers.
 */
#include "app/development_question.h"

#include <gtkmm/messagedialog.h>

#include "startup/startup_sequence.h"
#include "ui/question_icon.h"

namespace gamelogin {

bool AskDevelopmentBuildQuestion(const std::string& text) {
  Gtk::MessageDialog dialog(text, false, Gtk::MESSAGE_QUESTION, Gtk::BUTTONS_YES_NO, true);
  dialog.set_title(kDevelopmentBuildCaption);
  ShowQuestionIcon(dialog);
  dialog.set_default_response(Gtk::RESPONSE_YES);
  dialog.set_position(Gtk::WIN_POS_CENTER);
  dialog.set_keep_above(true);
  // Closing the box gives a different response and so counts as No, although Enter picks the
  // default Yes.
  return dialog.run() == Gtk::RESPONSE_YES;
}

}  // namespace gamelogin
