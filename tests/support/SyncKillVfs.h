#pragma once
// Fault injection at the durable writes of saved progress: a file system for SQLite that passes
// everything through to the real one, except that the process kills itself (SIGKILL, as a crash
// or the OOM killer would) when SQLite asks for a chosen sync. Stepping that choice over every
// sync of a run kills it once at each point where something becomes durable. Install it only in
// a forked child: it replaces the default file system for the rest of the process.

#include <signal.h>
#include <sqlite3.h>

#include <cstdlib>

namespace klonkeroo::test {

namespace sync_kill_detail {

struct ShimFile {
  sqlite3_file Base;
  sqlite3_file* Real;
};

inline sqlite3_vfs*& RealVfs() {
  static sqlite3_vfs* real = nullptr;
  return real;
}

inline int& SyncsBeforeKill() {
  static int left = 0;
  return left;
}

inline sqlite3_file* Real(sqlite3_file* file) {
  return reinterpret_cast<ShimFile*>(file)->Real;
}

inline int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return Real(f)->pMethods->xRead(Real(f), b, n, o);
}
// Also counting writes kills the process halfway through a commit that does not sync.
inline bool& CountWrites() {
  static bool counted = false;
  return counted;
}

inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (CountWrites() && --SyncsBeforeKill() == 0) ::raise(SIGKILL);
  return Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
inline int Sync(sqlite3_file* f, int flags) {
  if (--SyncsBeforeKill() == 0) ::raise(SIGKILL);
  return Real(f)->pMethods->xSync(Real(f), flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
inline int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
inline int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
inline int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
inline int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
inline int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
inline int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
inline int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
inline int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
inline void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
inline int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
inline int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), o, n, out);
}
inline int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

inline const sqlite3_io_methods& Methods() {
  static const sqlite3_io_methods methods = {3,
                                             Close,
                                             Read,
                                             Write,
                                             Truncate,
                                             Sync,
                                             FileSize,
                                             Lock,
                                             Unlock,
                                             CheckReservedLock,
                                             FileControl,
                                             SectorSize,
                                             DeviceCharacteristics,
                                             ShmMap,
                                             ShmLock,
                                             ShmBarrier,
                                             ShmUnmap,
                                             Fetch,
                                             Unfetch};
  return methods;
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(file);
  shim->Real = reinterpret_cast<sqlite3_file*>(shim + 1);
  const int opened = RealVfs()->xOpen(RealVfs(), name, shim->Real, flags, outFlags);
  // SQLite calls xClose only when pMethods is set, which the real file system leaves null on
  // failure.
  shim->Base.pMethods = shim->Real->pMethods != nullptr ? &Methods() : nullptr;
  return opened;
}

}  // namespace sync_kill_detail

// Kills this process at sync number `killAt` (1-based) from now on; with `writesToo`, at the
// `killAt`-th write or sync.
inline void KillAtSync(int killAt, bool writesToo = false) {
  using namespace sync_kill_detail;
  sqlite3_initialize();
  static sqlite3_vfs shim{};
  if (RealVfs() == nullptr) {
    RealVfs() = sqlite3_vfs_find(nullptr);
    if (RealVfs() == nullptr || RealVfs()->iVersion < 1) std::abort();
    shim = *RealVfs();
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + RealVfs()->szOsFile;
    shim.zName = "sync-kill";
    shim.xOpen = Open;
    shim.pNext = nullptr;
    if (sqlite3_vfs_register(&shim, 1) != SQLITE_OK) std::abort();
  }
  SyncsBeforeKill() = killAt;
  CountWrites() = writesToo;
}

}  // namespace klonkeroo::test
