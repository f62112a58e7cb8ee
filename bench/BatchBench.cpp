// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT
//
// rivurido-page --batch over ROWS rows with about 1 KB of description each,
// into an empty folder and again over the pages it wrote, beside the floor:
// the same page bytes, built before the clock starts, written to the same
// file names with the same durability (each page synced before it is
// renamed over its name, the same number of pages in flight, one sync of the
// folder at the end). Then the shell loop that the batch replaces, run over
// the first LOOP_ROWS rows and scaled to ROWS. Also the batch's peak
// resident memory.
//
// Usage: batch_bench PROGRAM ROWS LOOP_ROWS ROUNDS. Writes in the current
// folder.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "page/DoorwayPage.h"

namespace {

constexpr unsigned PagesInFlight = 16;  // as the batch keeps them

struct TRow {
  std::string Name, Title, Url, Keywords, Description;
};

std::vector<TRow> MakeRows(int rows) {
  std::string words;
  while (words.size() < 1000) words += "lorem ipsum dolor sit amet consectetur ";
  words.resize(1000);
  words[500] = '\n';  // one line break, which the page makes CR LF
  std::vector<TRow> made;
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    made.push_back({"page" + n, "Title " + n, "https://example.com/" + n, "keywords, " + n, words});
  }
  return made;
}

std::string Quoted(const std::string& value) { return '"' + value + '"'; }

void WriteList(const std::vector<TRow>& rows, const char* path) {
  std::ofstream list(path, std::ios::binary);
  list << "name,title,url,keywords,description\r\n";
  for (const TRow& row : rows) {
    list << row.Name << ',' << row.Title << ',' << row.Url << ',' << Quoted(row.Keywords) << ','
         << Quoted(row.Description) << "\r\n";
  }
}

std::string CrLf(std::string text) {
  const std::size_t at = text.find('\n');
  if (at != std::string::npos) text.insert(at, 1, '\r');
  return text;
}

std::vector<std::string> BuildPages(const std::vector<TRow>& rows) {
  std::vector<std::string> pages;
  for (const TRow& row : rows) {
    pages.push_back(JoinPageText(
        BuildDoorwayPage({row.Title, row.Url, row.Keywords, CrLf(row.Description), "Rivurido"})));
  }
  return pages;
}

double Seconds(std::chrono::steady_clock::duration elapsed) {
  return std::chrono::duration<double>(elapsed).count();
}

// Runs the command through the shell; its wall time in seconds, and its
// peak resident memory in KB.
std::pair<double, long> Run(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double seconds = Seconds(std::chrono::steady_clock::now() - start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return {seconds, usage.ru_maxrss};
}

// A child's peak memory counts what its parent held when it was forked,
// even after it has started another program. So the batch is started by a
// fresh, small run of this program ("--peak-memory COMMAND"), which tells
// the time and memory of the batch alone.
std::pair<double, long> RunMeasured(const std::string& command) {
  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) < 0) std::abort();
  const std::string measure = std::string(self) + " --peak-memory \"" + command + "\"";
  FILE* output = popen(measure.c_str(), "r");
  double seconds = 0;
  long kb = 0;
  if (!output || std::fscanf(output, "%lf %ld", &seconds, &kb) != 2 || pclose(output) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
  return {seconds, kb};
}

void WriteWhole(int fd, const std::string& bytes) {
  for (std::size_t written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) std::abort();
    written += std::size_t(n);
  }
}

// When the pages reach the disk: each before its rename, as the batch
// writes them, or all at once with one sync of the file system at the end,
// the cheaper durability that the batch does not choose.
enum class TSync { EachPage, AtEnd };

// The floor: the built pages written as the batch writes them, with plain
// system calls and nothing else.
double Floor(const std::vector<TRow>& rows, const std::vector<std::string>& pages,
             const std::string& folder, TSync sync) {
  const auto start = std::chrono::steady_clock::now();
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < PagesInFlight; ++t) {
    threads.emplace_back([&] {
      for (std::size_t i; (i = next++) < rows.size();) {
        const std::string name = rows[i].Name + ".html";
        const std::string temporary = name + ".new";
        const int fd =
            ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) std::abort();
        WriteWhole(fd, pages[i]);
        if (sync == TSync::EachPage) ::fdatasync(fd);
        ::close(fd);
        ::renameat(dir, temporary.c_str(), dir, name.c_str());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  if (sync == TSync::EachPage) {
    ::fsync(dir);
  } else {
    ::syncfs(dir);
  }
  ::close(dir);
  return Seconds(std::chrono::steady_clock::now() - start);
}

// The README's loop before the batch: one run of the program per page.
void WriteLoopInputs(const std::vector<TRow>& rows, int loopRows) {
  std::system("rm -rf loop descriptions && mkdir loop descriptions");
  std::ofstream list("pages.txt", std::ios::binary);
  for (int i = 0; i < loopRows; ++i) {
    const TRow& row = rows[std::size_t(i)];
    list << row.Name << '|' << row.Title << '|' << row.Url << '|' << row.Keywords << '\n';
    std::ofstream("descriptions/" + row.Name + ".txt", std::ios::binary) << row.Description;
  }
}

std::string LoopCommand(const std::string& program) {
  return "while IFS='|' read -r name title url keywords; do '" + program +
         "' --title \"$title\" --url \"$url\" --keywords \"$keywords\""
         " --description-file \"descriptions/$name.txt\" -o \"loop/$name.html\" || exit 1;"
         " done <pages.txt";
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The medians of the rounds, and how far the rounds' own ratios spread: the
// floor waits for the disk, so one round says little.
void Report(const char* scenario, const std::vector<double>& batch,
            const std::vector<double>& floor) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < batch.size(); ++i) ratios.push_back(batch[i] / floor[i]);
  const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("%-32s %8.2f s  floor %8.2f s  ratio %5.2f  (rounds %.2f to %.2f)\n", scenario,
              Median(batch), Median(floor), Median(batch) / Median(floor), *lowest, *highest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--peak-memory") {
    const auto [seconds, kb] = Run(argv[2]);
    std::printf("%f %ld\n", seconds, kb);
    return 0;
  }
  if (argc != 5) {
    std::fprintf(stderr, "usage: batch_bench PROGRAM ROWS LOOP_ROWS ROUNDS\n");
    return 2;
  }
  const std::string program = argv[1];
  const int rowCount = std::atoi(argv[2]);
  const int loopRows = std::atoi(argv[3]);
  const int rounds = std::atoi(argv[4]);
  const std::vector<TRow> rows = MakeRows(rowCount);
  WriteList(rows, "list.csv");
  struct stat list {};
  ::stat("list.csv", &list);
  const std::vector<std::string> pages = BuildPages(rows);
  const std::string batch = "'" + program + "' --batch list.csv --out-dir batch --quiet";

  // Side by side: in each round the batch, then the floor, write into an
  // empty folder and then over their own pages, so that both meet the disk
  // in the same state. Medians of the rounds.
  std::vector<double> emptyBatch, emptyFloor, againBatch, againFloor;
  long rss = 0;
  for (int round = 0; round < rounds; ++round) {
    std::system("rm -rf batch floor && mkdir batch floor");
    const auto [seconds, kb] = RunMeasured(batch);
    emptyBatch.push_back(seconds);
    rss = std::max(rss, kb);
    emptyFloor.push_back(Floor(rows, pages, "floor", TSync::EachPage));
    againBatch.push_back(RunMeasured(batch).first);
    againFloor.push_back(Floor(rows, pages, "floor", TSync::EachPage));
  }
  std::system("rm -rf floor && mkdir floor");
  const double emptyAtEnd = Floor(rows, pages, "floor", TSync::AtEnd);
  const double againAtEnd = Floor(rows, pages, "floor", TSync::AtEnd);
  Run("cmp -s batch/page0.html floor/page0.html");  // the floor writes the same bytes

  WriteLoopInputs(rows, loopRows);
  const double loop = Run(LoopCommand(program)).first * rowCount / loopRows;
  Run("cmp -s batch/page0.html loop/page0.html");
  std::printf("%d rows, %.1f MB of list\n", rowCount, double(list.st_size) / 1e6);
  Report("into an empty folder", emptyBatch, emptyFloor);
  Report("over the existing pages", againBatch, againFloor);
  std::printf("%-32s %8.2f s  empty folder, %.2f s over existing pages\n",
              "floor, one sync at the end", emptyAtEnd, againAtEnd);
  std::printf("%-32s %8.2f s  (%d rows run, scaled)  loop / batch %5.1f\n", "the shell loop", loop,
              loopRows, loop / Median(emptyBatch));
  std::printf("%-32s %8.1f MB\n", "batch peak resident memory", rss / 1024.0);
  std::fflush(stdout);
  std::system("rm -rf batch floor loop descriptions pages.txt list.csv");
  return 0;
}
