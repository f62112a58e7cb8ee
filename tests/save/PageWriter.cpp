// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// Saves the large page marked 'n' over the file named on the command line,
// as Save to file does, so that a test can stop it while it saves. It says
// "saving" on its output just before the save and "saved" right after it.
// With --page MARK it writes the large page marked MARK to its output, for
// tests to compare files with.

#include <cstdio>
#include <exception>
#include <string_view>

#include "shared/PageFile.h"
#include "tests/save/LargePage.h"

int main(int argc, char** argv) {
  if (argc == 3 && argv[1] == std::string_view("--page")) {
    const QByteArray page = LargePage(argv[2][0]);
    return std::fwrite(page.constData(), 1, std::size_t(page.size()), stdout) ==
                       std::size_t(page.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
  }
  if (argc != 2) {
    std::fputs("Usage: page_writer FILE | page_writer --page MARK\n", stderr);
    return 2;
  }
  const QByteArray page = LargePage('n');
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  try {
    WritePageFile(QString::fromLocal8Bit(argv[1]), page);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::fputs("saved\n", stdout);
  std::fflush(stdout);
  return 0;
}
