// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#pragma once

// Holds off SIGTERM, SIGINT and SIGHUP, in every thread of the program, for
// as long as it lives: the few calls that replace a page's content run to
// their end, so that only SIGKILL or a power cut can stop them halfway. A
// signal that comes meanwhile ends the program as it would have, as soon as
// the last hold ends, and no new hold begins after it. Outside holds the
// signals act as they always do; one the program was started to ignore
// (nohup) stays ignored.
class TSignalsHeld {
 public:
  TSignalsHeld();
  ~TSignalsHeld();
  TSignalsHeld(const TSignalsHeld&) = delete;
  TSignalsHeld& operator=(const TSignalsHeld&) = delete;
};
