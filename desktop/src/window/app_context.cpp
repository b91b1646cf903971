/*
 * Gathers the window's context before GTK starts. This covers the data folders, taken from the
 * command line or the user's standard folders, plus the content security policy, the compiled-in
 * file table, the window settings and an icon. buildAppContext throws if the table lacks the index
 * file. buildAppContextOnThread runs it on a named thread and turns an exception into a Failed
 * outcome with its message.
 */
#include "app_context.hpp"

#include <glib.h>

#include <stdexcept>

#include "content_security_policy.hpp"
#include "host_texts.hpp"
#include "named_thread.hpp"
#include "sql_bridge.hpp"

namespace courtlark::desktop {
namespace {

// The first of these that the web build carries becomes the window's icon.
constexpr const char* kIconCandidates[] = {"icons/icon-512.png", "icons/icon-192.png",
                                           "icons/apple-touch-icon.png", "favicon.ico"};

std::string joinPath(const std::string& folder, const std::string& name) {
  gchar* path = g_build_filename(folder.c_str(), name.c_str(), nullptr);
  std::string joined(path);
  g_free(path);
  return joined;
}

// Tries the candidates in order and returns the first one that both inflates and decodes. A
// candidate that is missing, corrupt or undecodable just moves the loop on to the next.
GdkPixbuf* loadIcon(const WebFileTable& files) {
  for (const char* candidate : kIconCandidates) {
    const EmbeddedFile* file = findWebFile(files, candidate);
    if (file == nullptr) continue;
    const std::optional<std::string> bytes = inflateWebFile(files, *file);
    if (!bytes) continue;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    GdkPixbuf* icon = nullptr;
    if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes->data()),
                                bytes->size(), nullptr) &&
        gdk_pixbuf_loader_close(loader, nullptr)) {
      icon = gdk_pixbuf_loader_get_pixbuf(loader);
      // The loader owns its pixbuf, so taking a reference here keeps the icon alive after the
      // loader is released. The caller owns the returned reference.
      if (icon) g_object_ref(icon);
    }
    g_object_unref(loader);
    if (icon) return icon;
  }
  return nullptr;
}

}  // namespace

AppContext buildAppContext(const CommandLine& options) {
  AppContext context;
  context.automation = options.automation;
  if (options.dataDirectory) {
    // Everything the window keeps goes under the one folder given, so that
    // runs with different folders never share state.
    context.dataDirectory = *options.dataDirectory;
    context.webDataDirectory = joinPath(context.dataDirectory, "web-data");
    context.webCacheDirectory = joinPath(context.dataDirectory, "web-cache");
  } else {
    context.dataDirectory = defaultDataDirectory();
    // Without a given folder, the web view's data and cache go under the user's standard data and
    // cache folders, each in a subfolder named kApplicationId.
    context.webDataDirectory = joinPath(g_get_user_data_dir(), kApplicationId);
    context.webCacheDirectory = joinPath(g_get_user_cache_dir(), kApplicationId);
  }
  context.contentSecurityPolicy = contentSecurityPolicy(kLivePublicOrigin);
  context.files = embeddedWebFiles();
  // Fails early, because a page without its index file could never load.
  if (findWebFile(context.files, kIndexFile) == nullptr) {
    throw std::runtime_error("the program carries no index.html");
  }
  context.window = {kWindowLabel, kWindowTitle,        kWindowWidth,
                    kWindowHeight, kWindowMinimumWidth, kWindowMinimumHeight};
  context.icon = loadIcon(context.files);
  return context;
}

ContextOutcome buildAppContextOnThread(const CommandLine& options, AppContext& context,
                                       std::string& error) {
  bool failed = false;
  const ThreadRun run = runOnNamedThread(kContextThreadName, kContextThreadStackBytes, [&] {
    // Exceptions are caught inside the thread body. They are carried back through `failed` and
    // `error`, which the caller reads once the run has returned.
    try {
      context = buildAppContext(options);
    } catch (const std::exception& failure) {
      failed = true;
      error = failure.what();
    } catch (...) {
      failed = true;
      error = "an unknown failure";
    }
  });
  // This is checked first: when the thread was never made, the body did not run and `failed` tells
  // nothing.
  if (run == ThreadRun::NotCreated) return ContextOutcome::ThreadNotCreated;
  return failed ? ContextOutcome::Failed : ContextOutcome::Built;
}

}  // namespace courtlark::desktop
