/*
 * Chooses where each download from the page is saved. Every download that the web context starts
 * gets a handler. The handler picks the user's download folder, or the home folder when there is
 * none, and a name there that is not yet taken.
 */
#include "downloads.hpp"

#include <glib/gstdio.h>

#include <string>

#include "download_name.hpp"

namespace courtlark::desktop {
namespace {

std::string downloadFolder() {
  const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  return folder ? folder : g_get_home_dir();
}

gboolean onDecideDestination(WebKitDownload* download, const gchar* suggestedName, gpointer) {
  const std::string folder = downloadFolder();
  // Creates the folder with owner-only permissions if needed. freeDownloadPath probes names with
  // the existence test, so "notes" becomes "notes (2)" when "notes" exists.
  g_mkdir_with_parents(folder.c_str(), 0700);
  const std::string path = freeDownloadPath(folder, suggestedName ? suggestedName : "",
                                            [](const std::string& candidate) {
                                              return g_file_test(candidate.c_str(), G_FILE_TEST_EXISTS);
                                            });
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  // A path that cannot become a file URI cancels the download. TRUE tells WebKit that the
  // destination is decided either way.
  if (uri == nullptr) {
    webkit_download_cancel(download);
    return TRUE;
  }
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

void onDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  g_signal_connect(download, "decide-destination", G_CALLBACK(onDecideDestination), nullptr);
}

}  // namespace

void handleDownloads(WebKitWebContext* webContext) {
  g_signal_connect(webContext, "download-started", G_CALLBACK(onDownloadStarted), nullptr);
}

}  // namespace courtlark::desktop
