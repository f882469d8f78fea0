// The languages the browser tells pages it prefers (navigator.language, Accept-Language),
// taken from the locale. The locale's own names are no language tags: "zh_CN.UTF-8" is
// "zh-CN", and "C" or "POSIX" name no language at all, which page scripts (the Flash
// Player emulator among them) reject as an invalid tag.
#pragma once

#include <string>
#include <vector>

namespace gamelogin {

// The tag used when the locale names no language.
inline constexpr const char* kFallbackLanguage = "en-US";

// Language tags from the locale's names, most preferred first (GLib's
// g_get_language_names order: "zh_CN.UTF-8", "zh_CN", "zh.UTF-8", "zh", "C"): code set and
// modifier dropped, "_" written "-", repeats and names that are no tag left out. Never
// empty: without any, kFallbackLanguage.
std::vector<std::string> PreferredLanguages(const std::vector<std::string>& locale_names);

}  // namespace gamelogin
