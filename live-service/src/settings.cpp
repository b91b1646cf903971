/*
 * Builds Settings from the command line as flag-and-value pairs, applied in order, so a repeated
 * flag's last value wins. Count options come from one table, with bounds and a setter for each.
 * The other flags are handled by name. Parsing stops at the first bad flag or value and returns
 * its message. The body limit is checked against the store and hourly limits once every flag has
 * been applied.
 */
#include "settings.hpp"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace courtlark::live {

namespace {

bool parseListen(const std::string& text, Settings& settings) {
  // The last colon separates the port. "[::1]:8080" gives host "::1" once the brackets are
  // stripped, and unbracketed "::1:8080" also gives "::1". ":8080" and "host:" are refused for the
  // empty part.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string host = text.substr(0, colon);
  // The size must be over 2, so "[]" is kept as it stands rather than becoming an empty host.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
  }
  const std::string portText = text.substr(colon + 1);
  char* end = nullptr;
  const long port = std::strtol(portText.c_str(), &end, 10);
  // errno is not checked here, but a value too large for long comes back as LONG_MAX and is
  // refused by the range test. Port 0 is accepted.
  if (*end != '\0' || port < 0 || port > 65535) return false;
  settings.host = host;
  settings.port = static_cast<uint16_t>(port);
  return true;
}

// A whole number from `minimum` to `maximum`, nothing otherwise.
std::optional<int64_t> parseCount(const std::string& text, int64_t minimum, int64_t maximum) {
  // An empty text is refused first, because strtoll would return 0 with end already at '\0', which
  // would pass the end check.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // errno is cleared so that an ERANGE seen below comes from this call alone.
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || value < minimum || value > maximum) return std::nullopt;
  return value;
}

struct CountOption {
  int64_t minimum;
  int64_t maximum;
  std::function<void(Settings&, int64_t)> apply;
};

const std::map<std::string, CountOption>& countOptions() {
  // Bounds are inclusive. --retention-seconds is the only option that accepts 0. The lifetime and
  // retention maximum is ten years of 365 days, which is 315360000 seconds.
  static const std::map<std::string, CountOption> options = {
      {"--share-lifetime",
       {1, 10LL * 365 * 24 * 3600, [](Settings& s, int64_t v) { s.shareLifetimeSeconds = v; }}},
      {"--max-body-bytes",
       {1024, 256LL * 1024 * 1024, [](Settings& s, int64_t v) { s.maxBodyBytes = uint64_t(v); }}},
      {"--creations-per-minute",
       {1, 1000000, [](Settings& s, int64_t v) { s.creationsPerMinute = int(v); }}},
      {"--streams-per-share",
       {1, 1000000, [](Settings& s, int64_t v) { s.streamsPerShare = int(v); }}},
      {"--streams-total", {1, 1000000, [](Settings& s, int64_t v) { s.streamsTotal = int(v); }}},
      {"--streams-per-address",
       {1, 1000000, [](Settings& s, int64_t v) { s.streamsPerAddress = int(v); }}},
      {"--max-store-bytes",
       {1024, 1LL << 50, [](Settings& s, int64_t v) { s.maxStoreBytes = uint64_t(v); }}},
      {"--address-bytes-per-hour",
       {1024, 1LL << 50, [](Settings& s, int64_t v) { s.addressBytesPerHour = uint64_t(v); }}},
      {"--retention-seconds",
       {0, 10LL * 365 * 24 * 3600, [](Settings& s, int64_t v) { s.retentionSeconds = v; }}},
      {"--sweep-seconds", {1, 24 * 3600, [](Settings& s, int64_t v) { s.sweepSeconds = int(v); }}},
      {"--ping-seconds", {1, 3600, [](Settings& s, int64_t v) { s.pingSeconds = int(v); }}},
      {"--threads", {1, 64, [](Settings& s, int64_t v) { s.threads = int(v); }}},
      {"--max-connections",
       {1, 1000000, [](Settings& s, int64_t v) { s.maxConnections = int(v); }}},
      {"--connections-per-address",
       {1, 1000000, [](Settings& s, int64_t v) { s.connectionsPerAddress = int(v); }}},
      {"--idle-seconds", {1, 3600, [](Settings& s, int64_t v) { s.idleSeconds = int(v); }}},
      {"--stall-seconds", {1, 3600, [](Settings& s, int64_t v) { s.stallSeconds = int(v); }}},
  };
  return options;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
  Settings settings;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    const auto count = countOptions().find(flag);
    const bool known = count != countOptions().end() || flag == "--listen" || flag == "--web" ||
                       flag == "--data" || flag == "--public-origin" ||
                       flag == "--desktop-origin";
    // An unknown flag is reported before a missing value, so a lone unknown last flag is named as
    // unknown.
    if (!known) return {std::nullopt, "Unknown option: " + flag + "."};
    if (i + 1 >= args.size()) return {std::nullopt, "The option " + flag + " needs a value."};
    // The pre-increment consumes the value, so the loop's own increment moves on to the next flag.
    const std::string& value = args[++i];
    if (count != countOptions().end()) {
      const auto number = parseCount(value, count->second.minimum, count->second.maximum);
      if (!number) {
        return {std::nullopt, "The option " + flag + " needs a whole number from " +
                                  std::to_string(count->second.minimum) + " to " +
                                  std::to_string(count->second.maximum) + "."};
      }
      count->second.apply(settings, *number);
    } else if (flag == "--listen") {
      if (!parseListen(value, settings)) {
        return {std::nullopt, "The listen address must be HOST:PORT, for example 127.0.0.1:8080."};
      }
    } else if (flag == "--web") {
      settings.webDir = value;
    } else if (flag == "--data") {
      settings.dataDir = value;
    } else if (flag == "--desktop-origin") {
      settings.desktopOrigin = value;
    } else {
      // The only remaining flag is --public-origin. A trailing slash is refused before the scheme
      // is checked. rfind with position 0 is a starts-with test.
      if (!value.empty() && value.back() == '/') {
        return {std::nullopt, "The public origin must not end with a slash, for example "
                              "https://live.example.org."};
      }
      if (value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
        return {std::nullopt, "The public origin must start with http:// or https://."};
      }
      settings.publicOrigin = value;
    }
  }
  // A request as large as the service accepts, with its record, must fit
  // in the store and in one address's hour.
  if (settings.addressBytesPerHour < 2 * settings.maxBodyBytes) {
    return {std::nullopt,
            "The option --address-bytes-per-hour must be at least twice --max-body-bytes."};
  }
  if (settings.maxStoreBytes < 2 * settings.maxBodyBytes) {
    return {std::nullopt, "The option --max-store-bytes must be at least twice --max-body-bytes."};
  }
  return {settings, ""};
}

}  // namespace courtlark::live
