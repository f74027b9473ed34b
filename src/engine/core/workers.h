#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Threads that do slow work beside the frames: decoding pictures, reading models, making pages of letters.
// None is left to itself: JoinWorkers, which Shutdown calls, waits for all of them, so that no worker runs on
// while the program ends and destroys what it reads.

/// Runs `work`, which must not throw, on a thread of its own.
void StartWorker(std::function<void()> work);

/// The same for work that can only be moved, such as one that keeps a promise.
template <class Work>
void StartMovedWorker(Work work) {
  StartWorker([shared = std::make_shared<Work>(std::move(work))] { (*shared)(); });
}

/// True while JoinWorkers waits: a worker with a queue of jobs leaves the rest undone.
bool WorkersStopping();

/// Waits until every worker started so far has ended. From the thread that starts them.
void JoinWorkers();

}  // namespace engine
