// libcurl for the HTTP client, opened on the first request (LoadLibraryOnce). A start
// with updates off never makes one, and libcurl with the TLS, LDAP, SSH and RTMP
// libraries it names would otherwise cost every launcher process several MiB and
// milliseconds before main().
#pragma once

#include <curl/curl.h>

#include "util/shared_library.h"

namespace gamelogin {

// The libcurl functions the client calls.
struct CurlLibrary {
  static constexpr const char* kSoname = "libcurl.so.4";

  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_strerror) EasyStrerror = nullptr;
  decltype(&curl_easy_init) EasyInit = nullptr;
  decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
  decltype(&curl_easy_setopt) EasySetopt = nullptr;
  decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
  decltype(&curl_multi_init) MultiInit = nullptr;
  decltype(&curl_multi_cleanup) MultiCleanup = nullptr;
  decltype(&curl_multi_add_handle) MultiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) MultiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) MultiPerform = nullptr;
  decltype(&curl_multi_poll) MultiPoll = nullptr;
  decltype(&curl_multi_wakeup) MultiWakeup = nullptr;
  decltype(&curl_multi_info_read) MultiInfoRead = nullptr;

  std::vector<LibraryFunction> Named() {
    return {{"curl_global_init", GlobalInit},
            {"curl_easy_strerror", EasyStrerror},
            {"curl_easy_init", EasyInit},
            {"curl_easy_cleanup", EasyCleanup},
            {"curl_easy_setopt", EasySetopt},
            {"curl_easy_getinfo", EasyGetinfo},
            {"curl_multi_init", MultiInit},
            {"curl_multi_cleanup", MultiCleanup},
            {"curl_multi_add_handle", MultiAddHandle},
            {"curl_multi_remove_handle", MultiRemoveHandle},
            {"curl_multi_perform", MultiPerform},
            {"curl_multi_poll", MultiPoll},
            {"curl_multi_wakeup", MultiWakeup},
            {"curl_multi_info_read", MultiInfoRead}};
  }
};

}  // namespace gamelogin
