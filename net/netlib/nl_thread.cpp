/*
 * Wraps standard threads and mutexes behind the library's handles. A joinable thread gets its own
 * heap record, which nlThreadJoin joins, reads the function's return value from, and deletes.
 * Every detached thread gets the address of one shared static record, which join refuses. A mutex
 * handle points to a heap record that nlMutexInit creates and nlMutexDestroy frees.
 */
#include <chrono>
#include <mutex>
#include <thread>

#include "net/netlib/nl.h"
#include "net/netlib/nl_state.h"

struct NLthreadRecord {
  std::thread thread;
  void* result = nullptr;
};

namespace {
NLthreadRecord gDetachedThread;  // what a started detached thread gives
}  // namespace

struct NLmutexRecord {
  std::mutex mutex;
};

NLthreadID nlThreadCreate(NLthreadFunc func, void* data, NLboolean joinable) {
  if (func == nullptr) {
    nl_internal::SetError(NL_SYSTEM_ERROR);
    return nullptr;
  }
  try {
    if (!joinable) {
      // The detached thread's return value is dropped; nothing stores it.
      std::thread([func, data] { func(data); }).detach();
      return &gDetachedThread;
    }
    auto* record = new NLthreadRecord();
    // The record exists before the thread starts, so the thread can store its result there, and
    // join reads it only after the thread has ended.
    record->thread = std::thread([record, func, data] { record->result = func(data); });
    return record;
  } catch (const std::exception&) {
    nl_internal::SetError(NL_SYSTEM_ERROR);
    return nullptr;
  }
}

NLboolean nlThreadJoin(NLthreadID thread, void** status) {
  if (thread == nullptr || thread == &gDetachedThread || !thread->thread.joinable()) {
    nl_internal::SetError(NL_SYSTEM_ERROR);
    return NL_FALSE;
  }
  thread->thread.join();
  if (status != nullptr) *status = thread->result;
  // The handle is freed here, so a handle can be joined only once.
  delete thread;
  return NL_TRUE;
}

void nlThreadSleep(NLint milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

NLboolean nlMutexInit(NLmutex* mutex) {
  if (mutex == nullptr) return NL_FALSE;
  *mutex = new NLmutexRecord();
  return NL_TRUE;
}

NLboolean nlMutexLock(NLmutex* mutex) {
  if (mutex == nullptr || *mutex == nullptr) return NL_FALSE;
  (*mutex)->mutex.lock();
  return NL_TRUE;
}

NLboolean nlMutexUnlock(NLmutex* mutex) {
  if (mutex == nullptr || *mutex == nullptr) return NL_FALSE;
  (*mutex)->mutex.unlock();
  return NL_TRUE;
}

NLboolean nlMutexDestroy(NLmutex* mutex) {
  if (mutex == nullptr || *mutex == nullptr) return NL_FALSE;
  delete *mutex;
  *mutex = nullptr;
  return NL_TRUE;
}
