// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/ParallelJobs.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr auto ProgressEvery = std::chrono::milliseconds(100);

class TJobs {
 public:
  TJobs(std::size_t count, std::size_t window, const std::function<void(std::size_t)>& job)
      : count_(count), window_(window), job_(job), finished_(count) {}

  void Work() {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        // A slow job holds the others back: never more than the window
        // ahead of it, so that a failure there stops the run promptly.
        changed_.wait(lock, [&] { return Over() || next_ < oldest_ + window_; });
        if (Over()) return;
        index = next_++;
      }
      std::exception_ptr error;
      try {
        job_(index);
      } catch (...) {
        error = std::current_exception();
      }
      const std::lock_guard<std::mutex> lock(mutex_);
      if (!error) {
        ++succeeded_;
      } else if (!failure_ || index < failure_->Index) {
        failure_ = TJobFailure{index, error};
      }
      finished_[index] = true;
      while (oldest_ < next_ && finished_[oldest_]) ++oldest_;
      changed_.notify_all();
    }
  }

  // Waits, reporting progress, until every thread has run out of jobs.
  std::optional<TJobFailure> Wait(std::size_t threads,
                                  const std::function<void(std::size_t)>& progress) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (idle_ != threads) {
      const std::size_t succeeded = succeeded_;
      lock.unlock();
      progress(succeeded);
      lock.lock();
      changed_.wait_for(lock, ProgressEvery, [&] { return idle_ == threads; });
    }
    return failure_;
  }

  // No job is taken from now on.
  void Stop() {
    const std::lock_guard<std::mutex> lock(mutex_);
    next_ = count_;
    changed_.notify_all();
  }

  void Idle() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++idle_;
    changed_.notify_all();
  }

 private:
  // Whether no job is to be taken any more: all are taken, or one failed.
  bool Over() const { return next_ == count_ || failure_.has_value(); }

  const std::size_t count_;
  const std::size_t window_;
  const std::function<void(std::size_t)>& job_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<bool> finished_;
  std::size_t next_ = 0;
  std::size_t oldest_ = 0;  // the lowest job not finished
  std::size_t succeeded_ = 0;
  std::size_t idle_ = 0;
  std::optional<TJobFailure> failure_;
};

}  // namespace

std::optional<TJobFailure> RunJobs(std::size_t count, unsigned threads,
                                   const std::function<void(std::size_t)>& job,
                                   const std::function<void(std::size_t)>& progress) {
  threads = unsigned(std::clamp<std::size_t>(count, 1, threads));
  TJobs jobs(count, threads, job);
  std::vector<std::thread> workers;
  workers.reserve(threads);
  try {
    for (unsigned i = 0; i < threads; ++i) {
      workers.emplace_back([&jobs] {
        jobs.Work();
        jobs.Idle();
      });
    }
  } catch (...) {
    // Without its threads the run cannot go on; those started must end
    // before the jobs they share go away.
    jobs.Stop();
    for (std::thread& worker : workers) worker.join();
    throw;
  }
  std::optional<TJobFailure> failure = jobs.Wait(workers.size(), progress);
  for (std::thread& worker : workers) worker.join();
  return failure;
}
