// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// A disk that cannot remove files: while an instance lives, every unlinkat
// of this process fails with `error`, as it would on a broken disk, where
// the superuser gets no further than anyone else. Link this file only into
// a test that uses it: it stands in for the C library's unlinkat.
class TRemovalFailure {
 public:
  explicit TRemovalFailure(int error);
  ~TRemovalFailure();
  TRemovalFailure(const TRemovalFailure&) = delete;
  TRemovalFailure& operator=(const TRemovalFailure&) = delete;

  // How many removals have failed so far.
  int Failed() const;
};
