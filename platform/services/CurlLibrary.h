#pragma once
// libcurl, loaded the first time a request is made rather than with the game: the game seldom
// goes online, and libcurl brings some thirty libraries (TLS, Kerberos, LDAP, ...) that would
// cost every start their loading and their memory. Private to the web client (includes curl).

#include <curl/curl.h>

namespace klonkeroo {

struct CurlLibrary {
  CURLcode (*GlobalInit)(long flags) = nullptr;
  void (*GlobalCleanup)() = nullptr;
  CURLM* (*MultiInit)() = nullptr;
  CURLMcode (*MultiCleanup)(CURLM*) = nullptr;
  CURLMcode (*MultiAddHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*MultiRemoveHandle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*MultiPerform)(CURLM*, int* runningHandles) = nullptr;
  CURLMsg* (*MultiInfoRead)(CURLM*, int* queued) = nullptr;
  CURL* (*EasyInit)() = nullptr;
  void (*EasyCleanup)(CURL*) = nullptr;
  CURLcode (*EasySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*EasyStrerror)(CURLcode) = nullptr;

  // Loaded once, on the first call; null when libcurl or one of its functions is missing.
  static const CurlLibrary* Get();
};

}  // namespace klonkeroo
