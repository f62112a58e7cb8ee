#include "CommandLine.h"

#include <getopt.h>

#include <set>
#include <string_view>

#include "cli/Utf8.h"

const char HelpText[] =
    "Usage: rivurido-page [OPTION]...\n"
    "Writes a doorway page from a title, a site URL, keywords and a description.\n"
    "\n"
    "  --title TEXT              the page title\n"
    "  --url URL                 the site URL that the page links to\n"
    "  --keywords TEXT           the keywords\n"
    "  --description TEXT        the description\n"
    "  --description-file FILE   read the description from FILE, or from standard\n"
    "                            input when FILE is -\n"
    "  -o, --output FILE         save the page as FILE, replacing it, instead of\n"
    "                            writing it to standard output (- for standard output)\n"
    "  -h, --help                show this help and exit\n"
    "  --version                 show the version and exit\n"
    "\n"
    "An option left out means an empty value. Values are UTF-8 and go into the page\n"
    "as they are, without trimming or escaping; only the description may hold line\n"
    "breaks, and each of them (LF, CR LF or CR) becomes CR LF. A description file\n"
    "is taken whole, a final line break included.\n"
    "\n"
    "Exit status: 0 when the page was written, 1 when it could not be written,\n"
    "2 when the command line cannot be used.\n";

namespace {

enum TOption : int {
  Output = 'o',
  Help = 'h',
  Title = 256,
  Url,
  Keywords,
  Description,
  DescriptionFile,
  Version,
};

constexpr option LongOptions[] = {
    {"title", required_argument, nullptr, Title},
    {"url", required_argument, nullptr, Url},
    {"keywords", required_argument, nullptr, Keywords},
    {"description", required_argument, nullptr, Description},
    {"description-file", required_argument, nullptr, DescriptionFile},
    {"output", required_argument, nullptr, Output},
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
  return std::string(typed.substr(0, typed.find('=')));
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
      case Help:
        commandLine.Request = TRequest::ShowHelp;
        return commandLine;
      case Version:
        commandLine.Request = TRequest::ShowVersion;
        return commandLine;
    }
  }
  if (optind < argc) throw EUsageError(std::string("unexpected argument '") + argv[optind] + "'");
  if (page.Description && page.DescriptionFile) {
    throw EUsageError("options --description and --description-file cannot be used together");
  }
  return commandLine;
}
