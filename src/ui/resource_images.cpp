#include "ui/resource_images.h"

#include <gdkmm/pixbufloader.h>

#include <optional>

namespace gamelogin {

namespace {

// The resource fed through an image loader; null when it is missing or the loader refuses it.
Glib::RefPtr<Gdk::PixbufLoader> LoadResource(const ResourceSource& resources,
                                             const std::string& name) {
  const std::optional<std::string> bytes = resources.Find(name);
  if (!bytes || bytes->empty()) {
    return {};
  }
  try {
    auto loader = Gdk::PixbufLoader::create();
    loader->write(reinterpret_cast<const guint8*>(bytes->data()), bytes->size());
    loader->close();
    return loader;
  } catch (const Glib::Error& error) {
    g_debug("image %s: %s", name.c_str(), error.what().c_str());
    return {};
  }
}

}  // namespace

Glib::RefPtr<Gdk::Pixbuf> PixbufFromResource(const ResourceSource& resources,
                                             const std::string& name) {
  const Glib::RefPtr<Gdk::PixbufLoader> loader = LoadResource(resources, name);
  return loader ? loader->get_pixbuf() : Glib::RefPtr<Gdk::Pixbuf>();
}

Glib::RefPtr<Gdk::PixbufAnimation> AnimationFromResource(const ResourceSource& resources,
                                                         const std::string& name) {
  const Glib::RefPtr<Gdk::PixbufLoader> loader = LoadResource(resources, name);
  return loader ? loader->get_animation() : Glib::RefPtr<Gdk::PixbufAnimation>();
}

}  // namespace gamelogin
