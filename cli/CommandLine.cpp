// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

#include "cli/CommandLine.h"

#include <getopt.h>

#include <set>
#include <string_view>

#include "shared/Utf8Text.h"

const char HelpText[] =
    "Usage: rivurido-page [OPTION]...\n"
    "  or:  rivurido-page --batch LIST --out-dir DIR [--quiet]\n"
    "Writes a doorway page from a title, a site URL, keywords and a description.\n"
    "\n"
    "  --title TEXT              the page title\n"
    "  --url URL                 the site URL that the page links to\n"
    "  --keywords TEXT           the keywords\n"
    "  --description TEXT        the description\n"
    "  --description-file FILE   read the description from FILE, or from standard\n"
    "                            input when FILE is -\n"
    "  -o, --output FILE         save the page as FILE, replacing it, instead of\n"
    "                            writing it to standard output (- for standard\n"
    "                            output); a named pipe is waited on until something\n"
    "                            reads it\n"
    "  --batch LIST              write one page for each row of the CSV file LIST\n"
    "                            (- for standard input) into the folder DIR\n"
    "  --out-dir DIR             the folder that --batch writes NAME.html into; it is\n"
    "                            made if only its last name is missing\n"
    "  --quiet                   no progress display for --batch\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n"
    "\n"
    "An option left out means an empty value. Values are UTF-8 and go into the page\n"
    "as they are, without trimming or escaping; only the description may hold line\n"
    "breaks, and each of them (LF, CR LF or CR) becomes CR LF. A description file\n"
    "is taken whole, a final line break included.\n"
    "\n"
    "LIST starts with a header row naming its columns: name (required), title, url,\n"
    "keywords and description, in any order; a column left out is empty. Each row\n"
    "is saved as DIR/NAME.html, with the same rules as the options above. The\n"
    "whole list is checked before the first page is written; a fault is told as\n"
    "LIST:ROW: reason, counting the header as row 1.\n"
    "\n"
    "Exit status: 0 when the page (with --batch, every page) was written, 1 when\n"
    "it could not be written, the description file could not be read, or a row of\n"
    "the list cannot be used, 2 when the command line cannot be used.\n";

namespace {

enum TOption : int {
  Output = 'o',
  Help = 'h',
  Title = 256,
  Url,
  Keywords,
  Description,
  DescriptionFile,
  Batch,
  OutDir,
  Quiet,
  Version,
};

constexpr option LongOptions[] = {
    {"title", required_argument, nullptr, Title},
    {"url", required_argument, nullptr, Url},
    {"keywords", required_argument, nullptr, Keywords},
    {"description", required_argument, nullptr, Description},
    {"description-file", required_argument, nullptr, DescriptionFile},
    {"output", required_argument, nullptr, Output},
    {"batch", required_argument, nullptr, Batch},
    {"out-dir", required_argument, nullptr, OutDir},
    {"quiet", no_argument, nullptr, Quiet},
    {"help", no_argument, nullptr, Help},
    {"version", no_argument, nullptr, Version},
    {nullptr, 0, nullptr, 0},
};

// The leading colon tells a missing value apart from an unknown option.
constexpr char ShortOptions[] = ":ho:";

std::string OptionName(int option) {
  if (option == Output) return "-o";
  for (const struct option& known : LongOptions) {
    if (known.val == option) return std::string("--") + known.name;
  }
  return {};
}

// The long option that getopt_long has just refused, as typed and without a
// value: getopt_long always steps past a long option, even a refused one.
std::string RefusedLongOption(char* argv[]) {
  const std::string_view typed = argv[optind - 1];
  return QuotedInPart(typed.substr(0, typed.find('=')));
}

// getopt_long tells neither what an ambiguous abbreviation could stand for
// nor how it differs from an unknown option; both say '?' with optopt 0.
std::string UnknownLongOption(char* argv[]) {
  const std::string typed = RefusedLongOption(argv);
  std::string candidates;
  for (const option& known : LongOptions) {
    if (known.name == nullptr) continue;
    const std::string name = std::string("--") + known.name;
    if (name.compare(0, typed.size(), typed) != 0) continue;
    candidates += (candidates.empty() ? "" : ", ") + name;
  }
  if (candidates.empty()) return "unrecognised option '" + typed + "'";
  return "option '" + typed + "' is ambiguous: it could be " + candidates;
}

// Why getopt_long returned '?'. A letter that is none of ours is an unknown
// short option, which may sit inside a cluster such as -xo; one of our own
// codes means a long option that takes no value was given one.
std::string RefusalReason(char* argv[]) {
  if (optopt == 0) return UnknownLongOption(argv);
  if (OptionName(optopt).empty()) return std::string("unrecognised option '-") + char(optopt) + "'";
  return "option '" + RefusedLongOption(argv) + "' takes no value";
}

// The option whose value is missing: it is always the last argument.
std::string OptionWithoutValue(char* argv[]) {
  const std::string_view typed = argv[optind - 1];
  if (typed.substr(0, 2) == "--") return std::string(typed);
  return std::string("-") + char(optopt);
}

// A batch takes every value from its list: options for one page, or the
// batch's own options without --batch, are mistakes to tell about.
void CheckBatchOptions(const std::set<int>& given) {
  const bool batch = given.count(Batch) != 0;
  if (batch && given.count(OutDir) == 0) throw EUsageError("option --batch needs --out-dir");
  for (const TOption option : {Title, Url, Keywords, Description, DescriptionFile, Output}) {
    if (batch && given.count(option) != 0) {
      throw EUsageError("option " + OptionName(option) + " cannot be used with --batch");
    }
  }
  for (const TOption option : {OutDir, Quiet}) {
    if (!batch && given.count(option) != 0) {
      throw EUsageError("option " + OptionName(option) + " is only for --batch");
    }
  }
}

}  // namespace

TCommandLine ParseCommandLine(int argc, char* argv[]) {
  opterr = 0;  // the reasons are ours, told in one line
  TCommandLine commandLine;
  TPageCommand& page = commandLine.Page;
  std::set<int> given;
  for (int option; (option = getopt_long(argc, argv, ShortOptions, LongOptions, nullptr)) != -1;) {
    if (option == '?') throw EUsageError(RefusalReason(argv));
    if (option == ':') throw EUsageError("option '" + OptionWithoutValue(argv) + "' needs a value");
    if (!given.insert(option).second) {
      throw EUsageError("option " + OptionName(option) + " is given twice");
    }
    switch (option) {
      case Title:
        page.Title = optarg;
        break;
      case Url:
        page.SiteUrl = optarg;
        break;
      case Keywords:
        page.Keywords = optarg;
        break;
      case Description:
        page.Description = optarg;
        break;
      case DescriptionFile:
        page.DescriptionFile = optarg;
        break;
      case Output:
        if (*optarg == '\0') throw EUsageError("option -o needs a file name");
        // The file name reaches the file system through Qt, which reads
        // names as UTF-8: any other bytes would name a different file.
        if (!IsUtf8(optarg)) throw EUsageError("the file name given to -o is not valid UTF-8");
        if (std::string_view(optarg) != "-") page.OutputFile = optarg;
        break;
      case Batch:
        if (*optarg == '\0') throw EUsageError("option --batch needs a file name");
        commandLine.Batch.List = optarg;
        break;
      case OutDir:
        if (*optarg == '\0') throw EUsageError("option --out-dir needs a folder name");
        // Pages reach the folder through Qt, which reads names as UTF-8.
        if (!IsUtf8(optarg)) {
          throw EUsageError("the folder name given to --out-dir is not valid UTF-8");
        }
        commandLine.Batch.OutputFolder = optarg;
        break;
      case Quiet:
        commandLine.Batch.Quiet = true;
        break;
      case Help:
        commandLine.Request = TRequest::ShowHelp;
        return commandLine;
      case Version:
        commandLine.Request = TRequest::ShowVersion;
        return commandLine;
    }
  }
  if (optind < argc) throw EUsageError("unexpected argument '" + QuotedInPart(argv[optind]) + "'");
  CheckBatchOptions(given);
  if (given.count(Batch) != 0) commandLine.Request = TRequest::BuildPages;
  if (page.Description && page.DescriptionFile) {
    throw EUsageError("options --description and --description-file cannot be used together");
  }
  return commandLine;
}
