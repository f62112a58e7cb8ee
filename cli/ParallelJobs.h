// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>

// The first of a run of jobs that failed, by its index.
struct TJobFailure {
  std::size_t Index = 0;
  std::exception_ptr Error;
};

// Runs job(0) to job(count - 1) on `threads` threads at once, each thread
// taking the lowest index that nobody has taken yet, but never one `threads`
// or more after the lowest job still running. Once a job fails no further
// index is taken; the jobs already running finish. Returns the failure with
// the lowest index, so every job before it has succeeded, and at most
// threads - 1 jobs after it have run too. Meanwhile calls progress(jobs
// done) on the calling thread a few times a second.
std::optional<TJobFailure> RunJobs(std::size_t count, unsigned threads,
                                   const std::function<void(std::size_t)>& job,
                                   const std::function<void(std::size_t)>& progress);
