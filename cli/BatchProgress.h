// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>

// The one-line progress display of a batch on standard error: pages done of
// the total, pages per second and the time left, redrawn in place a few
// times a second. Shown only on a terminal: in a log or a pipe it would be
// noise.
class TBatchProgress {
 public:
  TBatchProgress(std::size_t total, bool wanted);
  ~TBatchProgress();
  TBatchProgress(const TBatchProgress&) = delete;
  TBatchProgress& operator=(const TBatchProgress&) = delete;

  void PagesDone(std::size_t done);

  // Takes the display off the line, before a message or at the end.
  void Clear();

 private:
  using TClock = std::chrono::steady_clock;
  void Draw(std::size_t done, TClock::time_point now);

  std::size_t total_;
  bool shown_;
  TClock::time_point start_;
  TClock::time_point drawn_;
};
