#include "engine/core/workers.h"

#include <atomic>
#include <list>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {
namespace {

struct Worker {
  std::thread thread;
  std::atomic<bool> done = false;
};

struct Workers {
  std::mutex mutex;
  std::list<Worker> started;
  std::atomic<bool> stopping = false;
};

Workers& State() {
  // Never freed, as a worker's last touch is its own entry.
  static Workers& workers = *new Workers;
  return workers;
}

}  // namespace

void StartWorker(std::function<void()> work) {
  Workers& workers = State();
  {
    const std::lock_guard lock(workers.mutex);
    // Those that are over are joined as the next one starts, so the list holds only a few.
    workers.started.remove_if([](Worker& worker) {
      if (!worker.done) return false;
      worker.thread.join();
      return true;
    });
    Worker& worker = workers.started.emplace_back();
    try {
      worker.thread = std::thread([&worker, work] {
        work();
        worker.done = true;
      });
      return;
    } catch (const std::system_error&) {
      workers.started.pop_back();
    }
  }
  // Without a thread to be had, the work is done here.
  work();
}

bool WorkersStopping() { return State().stopping; }

void JoinWorkers() {
  Workers& workers = State();
  workers.stopping = true;
  std::list<Worker> running;
  {
    const std::lock_guard lock(workers.mutex);
    running.splice(running.end(), workers.started);
  }
  for (Worker& worker : running) worker.thread.join();
  workers.stopping = false;
}

}  // namespace engine
