#include "game/ui/skin_picture.h"

#include "ui/resource_images.h"

namespace gamelogin {

Glib::RefPtr<Gdk::Pixbuf> LoadSkinPicture(const ResourceSource& resources, const std::string& name,
                                          int size) {
  Glib::RefPtr<Gdk::Pixbuf> picture = PixbufFromResource(resources, name);
  if (!picture || (picture->get_width() == size && picture->get_height() == size)) {
    return picture;
  }
  return picture->scale_simple(size, size, Gdk::INTERP_BILINEAR);
}

}  // namespace gamelogin
