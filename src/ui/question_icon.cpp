#include "ui/question_icon.h"

#include <gtkmm/image.h>

namespace gamelogin {

void ShowQuestionIcon(Gtk::MessageDialog& box) {
  // The box owns the image; the theme's full-colour question mark, not the symbolic one.
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name("dialog-question", Gtk::ICON_SIZE_DIALOG);
  icon->show();
  box.set_image(*icon);
}

}  // namespace gamelogin
