// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// Saves the large page marked 'n' over the file named on the command line,
// as Save to file does, so that a test can stop it while it saves. It says
// "saving" on its output just before the save and "saved" right after it.
// With --page MARK it writes the large page marked MARK to its output, for
// tests to compare files with. --value-bytes N, first, makes every value of
// the page N bytes long instead of a megabyte.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "shared/PageFile.h"
#include "tests/save/LargePage.h"

int main(int argc, char** argv) {
  int valueBytes = 1 << 20;
  if (argc >= 3 && argv[1] == std::string_view("--value-bytes")) {
    valueBytes = std::atoi(argv[2]);
    argc -= 2;
    argv += 2;
  }
  if (argc == 3 && argv[1] == std::string_view("--page")) {
    const QByteArray page = LargePage(argv[2][0], valueBytes);
    return std::fwrite(page.constData(), 1, std::size_t(page.size()), stdout) ==
                       std::size_t(page.size()) &&
                   std::fflush(stdout) == 0
               ? 0
               : 1;
  }
  if (argc != 2 || valueBytes <= 0) {
    std::fputs(
        "Usage: page_writer [--value-bytes N] FILE | page_writer [--value-bytes N] --page MARK\n",
        stderr);
    return 2;
  }
  const QByteArray page = LargePage('n', valueBytes);
  std::fputs("saving\n", stdout);
  std::fflush(stdout);
  try {
    const QString warning = WritePageFile(QString::fromLocal8Bit(argv[1]), page);
    if (!warning.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(warning));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::fputs("saved\n", stdout);
  std::fflush(stdout);
  return 0;
}
