#include "game/ui/skin_picture.h"

#include <gdkmm/pixbufloader.h>

#include "platform/linux/gresource_resources.h"

namespace gamelogin {

Glib::RefPtr<Gdk::Pixbuf> LoadSkinPicture(const std::string& name, int size) {
  const std::optional<std::string> bytes = ProgramResources().Find(name);
  if (!bytes || bytes->empty()) {
    return {};
  }
  try {
    auto loader = Gdk::PixbufLoader::create();
    loader->write(reinterpret_cast<const guint8*>(bytes->data()), bytes->size());
    loader->close();
    Glib::RefPtr<Gdk::Pixbuf> picture = loader->get_pixbuf();
    if (!picture) {
      return {};
    }
    if (picture->get_width() == size && picture->get_height() == size) {
      return picture;
    }
    return picture->scale_simple(size, size, Gdk::INTERP_BILINEAR);
  } catch (const Glib::Error&) {
    return {};
  }
}

}  // namespace gamelogin
