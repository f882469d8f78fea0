// Pictures of the skin, read from the program's resources by name.
#pragma once

#include <gdkmm/pixbuf.h>

#include <string>

#include "platform/resources.h"

namespace gamelogin {

// The resource `name` of `resources` decoded and scaled to size × size, or an empty pointer when
// the program carries no such resource or it is no picture (optional artwork is skipped quietly).
Glib::RefPtr<Gdk::Pixbuf> LoadSkinPicture(const ResourceSource& resources, const std::string& name,
                                          int size);

}  // namespace gamelogin
