#pragma once
// An SQLite file layer over the normal one that fails on purpose, the way a full disk or a read-only folder
// does, so that the preferences store can be tested against them as any user (root ignores permissions).
// It is the default layer while the object lives; connections opened under it must close before it goes.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace tw::test {

class FaultyVfs {
 public:
  // Mapping the shared-memory index fails with SQLITE_IOERR_SHMSIZE, as when the disk is full at start-up.
  bool failShm = false;
  // Files that do not exist yet cannot be created (a read-only folder); existing ones open as usual.
  bool noNewFiles = false;
  // Writes that would take a write-ahead log past this many bytes fail with SQLITE_FULL (-1: no limit).
  int64_t walLimit = -1;
  // The time SQLite asked to sleep, waiting for a lock, in microseconds. The sleeps return at once, so a wait
  // that would stall shows here instead of on the clock.
  int64_t sleptMicroseconds = 0;

  FaultyVfs() {
    base_ = sqlite3_vfs_find(nullptr);
    vfs_ = *base_;
    vfs_.zName = "tw-faulty";
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    vfs_.xSleep = [](sqlite3_vfs* vfs, int microseconds) {
      static_cast<FaultyVfs*>(vfs->pAppData)->sleptMicroseconds += microseconds;
      return microseconds;
    };
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_register(base_, 1);
    sqlite3_vfs_unregister(&vfs_);
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

 private:
  struct File {
    sqlite3_file base;
    FaultyVfs* owner;
    bool wal;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static const sqlite3_io_methods* Real(sqlite3_file* f) { return Of(f)->real()->pMethods; }

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
    File* f = Of(file);
    f->base.pMethods = nullptr;
    if (self->noNewFiles && name && (flags & SQLITE_OPEN_CREATE)) {
      int exists = 0;
      self->base_->xAccess(self->base_, name, SQLITE_ACCESS_EXISTS, &exists);
      if (!exists) return SQLITE_CANTOPEN;
    }
    const int rc = self->base_->xOpen(self->base_, name, f->real(), flags, outFlags);
    if (rc != SQLITE_OK) return rc;
    f->owner = self;
    f->wal = (flags & SQLITE_OPEN_WAL) != 0;
    static const sqlite3_io_methods methods = MakeMethods(f->real()->pMethods->iVersion);
    f->base.pMethods = &methods;
    return SQLITE_OK;
  }

  static sqlite3_io_methods MakeMethods(int version) {
    sqlite3_io_methods m{};
    m.iVersion = version;
    m.xClose = [](sqlite3_file* f) {
      const int rc = Real(f)->xClose(Of(f)->real());
      return rc;
    };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return Real(f)->xRead(Of(f)->real(), p, n, off); };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
      const int64_t limit = Of(f)->owner->walLimit;
      if (Of(f)->wal && limit >= 0 && off + n > limit) return SQLITE_FULL;
      return Real(f)->xWrite(Of(f)->real(), p, n, off);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->xTruncate(Of(f)->real(), size); };
    m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->xSync(Of(f)->real(), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->xFileSize(Of(f)->real(), size); };
    m.xLock = [](sqlite3_file* f, int lock) { return Real(f)->xLock(Of(f)->real(), lock); };
    m.xUnlock = [](sqlite3_file* f, int lock) { return Real(f)->xUnlock(Of(f)->real(), lock); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return Real(f)->xCheckReservedLock(Of(f)->real(), out); };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return Real(f)->xFileControl(Of(f)->real(), op, arg); };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->xSectorSize(Of(f)->real()); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->xDeviceCharacteristics(Of(f)->real()); };
    m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
      if (Of(f)->owner->failShm) return SQLITE_IOERR_SHMSIZE;
      return Real(f)->xShmMap(Of(f)->real(), region, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->xShmLock(Of(f)->real(), offset, n, flags); };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->xShmBarrier(Of(f)->real()); };
    m.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->xShmUnmap(Of(f)->real(), del); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return Real(f)->xFetch(Of(f)->real(), off, n, out); };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->xUnfetch(Of(f)->real(), off, p); };
    return m;
  }

  sqlite3_vfs* base_ = nullptr;
  sqlite3_vfs vfs_{};
};

}  // namespace tw::test
