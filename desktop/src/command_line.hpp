// The program's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace courtlark::desktop {

struct CommandLine {
  bool showHelp = false;
  bool showVersion = false;
  bool automation = false;
  std::optional<std::string> dataDirectory;
  std::string error;  // set when an argument is not understood
};

// Reads the arguments after the program's name. "--data-dir=FOLDER" and
// "--data-dir FOLDER" are both accepted. Arguments that GTK takes itself
// (such as --display) are removed by gtk_init before this runs.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// "Courtlark 0.2.4".
std::string versionText();

}  // namespace courtlark::desktop
