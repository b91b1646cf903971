// Everything the window needs, gathered before GTK starts: where the data
// lives, the page's files and policy, the icon and the window's settings.
// It is built on its own named thread with an 8 MiB stack; the GTK objects
// themselves are made later on the main thread.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <string>

#include "command_line.hpp"
#include "web_files.hpp"

namespace courtlark::desktop {

struct WindowSettings {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  int minimumWidth = 0;
  int minimumHeight = 0;
};

struct AppContext {
  bool automation = false;
  std::string dataDirectory;
  std::string webDataDirectory;
  std::string webCacheDirectory;
  std::string contentSecurityPolicy;
  WebFileTable files;
  WindowSettings window;
  GdkPixbuf* icon = nullptr;  // owned; none when the web build has no icon
};

// Builds the context on the current thread; throws on failure.
AppContext buildAppContext(const CommandLine& options);

// What became of building the context on its own thread.
enum class ContextOutcome { Built, ThreadNotCreated, Failed };

// Runs buildAppContext on a new thread named "courtlark-ctx" whose stack
// is 8 MiB and waits for it. On Failed, `error` holds the reason.
ContextOutcome buildAppContextOnThread(const CommandLine& options, AppContext& context,
                                       std::string& error);

}  // namespace courtlark::desktop
