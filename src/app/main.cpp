/*
 * Parses the command line once and hands control to the chosen command, whose result becomes the
 * exit code; without a command it runs the editor.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CheckCommand.h"
#include "app/CommandLine.h"
#include "app/EditorApp.h"
#include "app/ExportCommand.h"
#include "app/TimelineCommand.h"
#include "model/TerminalText.h"

int main(int argc, char** argv) {
  using marvisto::CommandLine;
  const CommandLine commandLine = CommandLine::Parse(std::vector<std::string>(argv, argv + argc));
  switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
      std::cout << marvisto::usageText;
      return 0;
    case CommandLine::Action::ShowVersion:
      std::cout << "marvisto " << marvisto::EditorApp::Version() << '\n';
      return 0;
    case CommandLine::Action::Check:
      return marvisto::RunCheckCommand(commandLine.check, std::cout, std::cerr);
    case CommandLine::Action::Timeline:
      return marvisto::RunTimelineCommand(commandLine.timeline, std::cout, std::cerr);
    case CommandLine::Action::Export:
      // Gets the raw arguments as well as the parsed options, unlike the two commands above, which
      // take the output streams instead.
      return marvisto::RunExportCommandWithWidgets(argc, argv, commandLine.exportOptions);
    case CommandLine::Action::Invalid:
      // The problem and the usage go to the error stream, keeping standard output empty; asked-for
      // help goes to standard output with code 0.
      std::cerr << "error: " << marvisto::TerminalMessage(commandLine.problem) << '\n' << marvisto::usageText;
      return 2;
    case CommandLine::Action::OpenEditor:
      break;
  }
  return marvisto::EditorApp::Run(argc, argv);
}
