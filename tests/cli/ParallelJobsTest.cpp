// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "cli/ParallelJobs.h"

namespace {

struct TCase {
  std::size_t Count;
  std::set<std::size_t> Failing;
};

// The case in test listings as its jobs and failing jobs, rather than a dump
// of its bytes.
void PrintTo(const TCase& c, std::ostream* out) {
  *out << c.Count << " jobs, failing:";
  for (const std::size_t i : c.Failing) *out << ' ' << i;
}

class ParallelJobs : public testing::TestWithParam<TCase> {};

}  // namespace

// Whatever order the threads happen to finish in, the failure reported is the
// lowest failing job, every job before it ran exactly once, and none ran twice.
TEST_P(ParallelJobs, TheLowestFailureIsToldAndEveryJobBeforeItRanOnce) {
  const TCase& run = GetParam();
  std::vector<std::atomic<int>> runs(run.Count);
  const auto failure = RunJobs(
      run.Count, 16,
      [&](std::size_t i) {
        ++runs[i];
        if (run.Failing.count(i) != 0) throw std::runtime_error(std::to_string(i));
      },
      [](std::size_t) {});

  const std::size_t firstFailing = run.Failing.empty() ? run.Count : *run.Failing.begin();
  if (run.Failing.empty()) {
    EXPECT_FALSE(failure);
  } else {
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Index, firstFailing);
    EXPECT_THROW(std::rethrow_exception(failure->Error), std::runtime_error);
  }
  for (std::size_t i = 0; i < run.Count; ++i) {
    EXPECT_LE(runs[i], 1) << "job " << i;
    if (i <= firstFailing) {
      EXPECT_EQ(runs[i], 1) << "job " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ParallelJobs,
                         testing::Values(TCase{0, {}}, TCase{1, {}}, TCase{1000, {}},
                                         TCase{1000, {0}}, TCase{1000, {500, 501, 900}},
                                         TCase{1000, {999}}, TCase{3, {1}}));

// A job that is slow and then fails (a page on a disk that filled up) holds
// the others back: no job `threads` or more after it is taken meanwhile, so
// the failure stops the run within that many jobs, however fast the rest are.
TEST(ParallelJobsWindow, NoJobRunsFarBeyondASlowFailingOne) {
  constexpr std::size_t Threads = 4;
  constexpr std::size_t Slow = 10;
  constexpr std::size_t Count = 1000;
  std::mutex mutex;
  std::condition_variable changed;
  std::set<std::size_t> done;
  std::vector<std::atomic<bool>> ran(Count);
  const auto failure = RunJobs(
      Count, Threads,
      [&](std::size_t i) {
        ran[i] = true;
        std::unique_lock<std::mutex> lock(mutex);
        if (i == Slow) {
          // Until every job the window lets run beside it has finished; the
          // threads that ran them are then free to take more, if allowed.
          changed.wait(lock, [&] {
            for (std::size_t other = Slow + 1; other < Slow + Threads; ++other) {
              if (done.count(other) == 0) return false;
            }
            return true;
          });
          throw std::runtime_error("slow");
        }
        done.insert(i);
        changed.notify_all();
      },
      [](std::size_t) {});
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->Index, Slow);
  for (std::size_t i = Slow + Threads; i < Count; ++i) EXPECT_FALSE(ran[i]) << "job " << i;
}
