// SPDX-FileCopyrightText: Rivurido developers
// SPDX-License-Identifier: MIT

// rivurido-page: writes the doorway page that Build and Save to file would,
// from options instead of the page details window.
#include <cstdio>
#include <exception>
#include <string>

#include "cli/Batch.h"
#include "cli/CommandLine.h"
#include "cli/DescriptionFile.h"
#include "cli/PageInputs.h"
#include "cli/PageOutput.h"
#include "page/DoorwayPage.h"
#include "shared/FailureText.h"
#include "shared/StandardDescriptors.h"

namespace {

constexpr int ExitWritten = 0;
constexpr int ExitNotWritten = 1;
constexpr int ExitUsage = 2;

void Complain(const char* reason) { std::fprintf(stderr, "rivurido-page: %s\n", reason); }

int Run(int argc, char* argv[], const TStandardOutput& output) {
  const TCommandLine commandLine = ParseCommandLine(argc, argv);
  switch (commandLine.Request) {
    case TRequest::ShowHelp:
      output.Write(HelpText);
      break;
    case TRequest::ShowVersion:
      output.Write("rivurido-page " RIVURIDO_VERSION "\n");
      break;
    case TRequest::BuildPage: {
      const TPageCommand& page = commandLine.Page;
      WritePage(JoinPageText(BuildDoorwayPage(PageInputs(page))), page.OutputFile, output);
      break;
    }
    case TRequest::BuildPages:
      RunBatch(commandLine.Batch);
      break;
  }
  return ExitWritten;
}

}  // namespace

int main(int argc, char* argv[]) {
  const TStandardDescriptors descriptors = OpenStandardDescriptors();
  if (!descriptors.Open) return ExitNotWritten;
  try {
    return Run(argc, argv, TStandardOutput(descriptors.OutputWasClosed));
  } catch (const EUsageError& error) {
    Complain((error.what() + std::string(" (try 'rivurido-page --help')")).c_str());
    return ExitUsage;
  } catch (const EBatchError& error) {
    // Told as a compiler tells a fault in a file, so editors can jump to it.
    std::fprintf(stderr, "%s\n", error.what());
    return ExitNotWritten;
  } catch (const EDescriptionError& error) {
    // The command line was fine; the file it names was not.
    Complain(error.what());
    return ExitNotWritten;
  } catch (...) {
    // The same words as the error box of the windows, full stop included.
    Complain(ErrorBoxText(ExceptionMessage(std::current_exception())).toUtf8().constData());
    return ExitNotWritten;
  }
}
