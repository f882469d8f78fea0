// Pictures of the skin and the widget, decoded from the program's resources.
#pragma once

#include <gdkmm/pixbuf.h>
#include <gdkmm/pixbufanimation.h>

#include <string>

#include "platform/resources.h"

namespace gamelogin {

// Decodes an image resource (bitmap or PNG; the loader tells them apart); null when the
// resource is missing or not an image.
Glib::RefPtr<Gdk::Pixbuf> PixbufFromResource(const ResourceSource& resources,
                                             const std::string& name);

// Decodes an animated image resource (GIF); null when the resource is missing or broken.
// A still image gives an animation of one frame.
Glib::RefPtr<Gdk::PixbufAnimation> AnimationFromResource(const ResourceSource& resources,
                                                         const std::string& name);

}  // namespace gamelogin
