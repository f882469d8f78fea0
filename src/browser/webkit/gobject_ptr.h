// Owning handles for the GLib and WebKit objects that the adapter keeps in members; locals
// use g_autoptr and g_autofree instead. Each handle holds one reference and drops it when
// it goes.
#pragma once

#include <glib-object.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace gamelogin {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

struct UserStyleSheetUnref {
  void operator()(WebKitUserStyleSheet* sheet) const { webkit_user_style_sheet_unref(sheet); }
};

using UserStyleSheetPtr = std::unique_ptr<WebKitUserStyleSheet, UserStyleSheetUnref>;

struct UserScriptUnref {
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
};

using UserScriptPtr = std::unique_ptr<WebKitUserScript, UserScriptUnref>;

struct BytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

using BytesPtr = std::unique_ptr<GBytes, BytesUnref>;

struct ResourceUnref {
  void operator()(GResource* resource) const { g_resource_unref(resource); }
};

using ResourcePtr = std::unique_ptr<GResource, ResourceUnref>;

}  // namespace gamelogin
