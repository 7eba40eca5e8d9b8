/*
 * Opens the shared libcurl at run time and fills a table of function pointers from it by symbol
 * name. Callers reach libcurl through that table, which they get either complete or as null. The
 * result of the first attempt, good or bad, is kept for the rest of the process.
 */
#include "platform/services/CurlLibrary.h"

#include <dlfcn.h>

namespace klonkeroo {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function*& out) {
  out = reinterpret_cast<Function*>(dlsym(library, name));
  return out != nullptr;
}

CurlLibrary* Load() {
  // Never closed: libcurl's global state lives as long as the game.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CurlLibrary curl;
  // The chain stops at the first missing symbol and leaves the later pointers null, so a partly
  // filled table must not be returned.
  const bool all = Find(library, "curl_global_init", curl.GlobalInit) &&
                   Find(library, "curl_global_cleanup", curl.GlobalCleanup) &&
                   Find(library, "curl_multi_init", curl.MultiInit) &&
                   Find(library, "curl_multi_cleanup", curl.MultiCleanup) &&
                   Find(library, "curl_multi_add_handle", curl.MultiAddHandle) &&
                   Find(library, "curl_multi_remove_handle", curl.MultiRemoveHandle) &&
                   Find(library, "curl_multi_perform", curl.MultiPerform) &&
                   Find(library, "curl_multi_info_read", curl.MultiInfoRead) &&
                   Find(library, "curl_easy_init", curl.EasyInit) &&
                   Find(library, "curl_easy_cleanup", curl.EasyCleanup) &&
                   Find(library, "curl_easy_setopt", curl.EasySetopt) &&
                   Find(library, "curl_easy_getinfo", curl.EasyGetinfo) &&
                   Find(library, "curl_easy_strerror", curl.EasyStrerror);
  return all ? &curl : nullptr;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get() {
  // A local static is initialised once, even with several threads. A null result is kept too, so a
  // missing library is not searched for again.
  static const CurlLibrary* loaded = Load();
  return loaded;
}

}  // namespace klonkeroo
