// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
#include "cli/BatchProgress.h"

#include <unistd.h>

namespace {
constexpr auto RedrawEvery = std::chrono::milliseconds(250);
}

TBatchProgress::TBatchProgress(std::size_t total, bool wanted)
    : total_(total), shown_(wanted && ::isatty(STDERR_FILENO)), start_(TClock::now()) {
  if (shown_) Draw(0, start_);
}

TBatchProgress::~TBatchProgress() { Clear(); }

void TBatchProgress::PagesDone(std::size_t done) {
  if (!shown_) return;
  const TClock::time_point now = TClock::now();
  if (now - drawn_ >= RedrawEvery) Draw(done, now);
}

void TBatchProgress::Draw(std::size_t done, TClock::time_point now) {
  drawn_ = now;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // With no time gone or no page done the rate is 0, which avoids a division by zero and leaves
  // the time left out.
  const double rate = seconds > 0 ? double(done) / seconds : 0;
  std::fprintf(stderr, "\r%zu of %zu pages", done, total_);
  if (rate > 0) {
    // The time left is rounded to the nearest second: 800 pages left at 50 pages/s gives 16, shown
    // as 0:16.
    const long left = long(double(total_ - done) / rate + 0.5);
    std::fprintf(stderr, ", %.0f pages/s, %ld:%02ld left", rate, left / 60, left % 60);
  }
  // Erases what is left of a longer earlier line.
  std::fputs("\033[K", stderr);
  std::fflush(stderr);
}

void TBatchProgress::Clear() {
  if (!shown_) return;
  std::fputs("\r\033[K", stderr);
  std::fflush(stderr);
  // Turning the display off makes later PagesDone calls draw nothing, and makes the destructor's
  // Clear a no-op.
  shown_ = false;
}
