/*
 * Parses the desktop program's options into a CommandLine and builds its version text; the first
 * argument not understood stops parsing with an error that names it.
 */
#include "command_line.hpp"

#include "common/product.hpp"
#include "host_texts.hpp"

namespace courtlark::desktop {

CommandLine readCommandLine(const std::vector<std::string>& arguments) {
  const std::string dataDirOption = "--data-dir";
  CommandLine line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      line.showHelp = true;
    } else if (argument == "--version" || argument == "-V") {
      line.showVersion = true;
    } else if (argument == "--automation") {
      line.automation = true;
    } else if (argument.rfind(dataDirOption + "=", 0) == 0) {
      line.dataDirectory = argument.substr(dataDirOption.size() + 1);
    } else if (argument == dataDirOption && i + 1 < arguments.size()) {
      line.dataDirectory = arguments[++i];
    } else {
      line.error = kUnknownOption + argument;
      return line;
    }
    // An empty folder from either form is an error; after ++i, argument still names "--data-dir".
    if (line.dataDirectory && line.dataDirectory->empty()) {
      line.error = kUnknownOption + argument;
      return line;
    }
  }
  return line;
}

std::string versionText() {
  return std::string(kProductName) + " " + kProductVersion;
}

}  // namespace courtlark::desktop
