#pragma once

#include <httplib.h>

#include <atomic>
#include <thread>

#include "support/scene_test.h"

namespace engine {

/// A real web server on this machine, for as long as it lives. Add its routes, then call Start.
class LoopbackServer : public httplib::Server {
 public:
  ~LoopbackServer() override {
    ending = true;
    stop();
    if (thread.joinable()) thread.join();
  }

  /// Gives "http://127.0.0.1:<port>".
  std::string Start() {
    setenv("no_proxy", "*", 1);
    const std::string root = "http://127.0.0.1:" + std::to_string(bind_to_any_port("127.0.0.1"));
    thread = std::thread([this] { listen_after_bind(); });
    while (!is_running()) Nap();
    return root;
  }

  /// For a handler that never finishes its answer.
  void Stall() const {
    while (!ending) Nap();
  }

  /// Steps frames, giving the server real time in between.
  static void WaitFor(const std::function<bool()>& done) {
    ASSERT_TRUE(StepUntil([&] { return Nap(), done(); }, 600));
  }

 private:
  static void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

  std::thread thread;
  std::atomic<bool> ending = false;
};

}  // namespace engine
