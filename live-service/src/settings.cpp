#include "settings.hpp"

#include <cstdlib>

namespace courtlark::live {

namespace {

bool parseListen(const std::string& text, Settings& settings) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string host = text.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string portText = text.substr(colon + 1);
  char* end = nullptr;
  const long port = std::strtol(portText.c_str(), &end, 10);
  if (*end != '\0' || port < 0 || port > 65535) return false;
  settings.host = host;
  settings.port = static_cast<uint16_t>(port);
  return true;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  Settings settings;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag != "--listen" && flag != "--web" && flag != "--data" && flag != "--public-origin") {
      return {std::nullopt, "Unknown option: " + flag + "."};
    }
    if (i + 1 >= args.size()) return {std::nullopt, "The option " + flag + " needs a value."};
    const std::string& value = args[++i];
    if (flag == "--listen") {
      if (!parseListen(value, settings)) {
        return {std::nullopt, "The listen address must be HOST:PORT, for example 127.0.0.1:8080."};
      }
    } else if (flag == "--web") {
      settings.webDir = value;
    } else if (flag == "--data") {
      settings.dataDir = value;
    } else {
      settings.publicOrigin = value;
    }
  }
  return {settings, ""};
}

}  // namespace courtlark::live
