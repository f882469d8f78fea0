// libcurl for the HTTP client, opened on the first request (LoadLibraryOnce). A start
// with updates off never makes one, and libcurl with the TLS, LDAP, SSH and RTMP
// libraries it names would otherwise cost every launcher process several MiB and
// milliseconds before main().
#pragma once

#include <curl/curl.h>

#include "util/shared_library.h"

namespace gamelogin {

// The libcurl functions the client calls, as the table's member and the function it holds.
#define GAMELOGIN_CURL_FUNCTIONS(F)              \
  F(GlobalInit, curl_global_init)                \
  F(EasyStrerror, curl_easy_strerror)            \
  F(EasyInit, curl_easy_init)                    \
  F(EasyCleanup, curl_easy_cleanup)              \
  F(EasySetopt, curl_easy_setopt)                \
  F(EasyGetinfo, curl_easy_getinfo)              \
  F(MultiInit, curl_multi_init)                  \
  F(MultiCleanup, curl_multi_cleanup)            \
  F(MultiAddHandle, curl_multi_add_handle)       \
  F(MultiRemoveHandle, curl_multi_remove_handle) \
  F(MultiPerform, curl_multi_perform)            \
  F(MultiPoll, curl_multi_poll)                  \
  F(MultiWakeup, curl_multi_wakeup)              \
  F(MultiInfoRead, curl_multi_info_read)

struct CurlLibrary {
  static constexpr const char* kSoname = "libcurl.so.4";
  GAMELOGIN_LIBRARY_FUNCTIONS(GAMELOGIN_CURL_FUNCTIONS)
};

}  // namespace gamelogin
