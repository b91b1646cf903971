// The one window "main": a GTK window holding the web view that shows the
// page from the app scheme, with the SQL bridge on its content manager.
// In automation mode the view is handed to WebKitWebDriver's session, and
// the session's closing of the view closes the window and ends the program.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "app_context.hpp"
#include "database_worker.hpp"
#include "sql_bridge.hpp"

namespace courtlark::desktop {

class MainWindow {
 public:
  MainWindow(const AppContext& context, SqlBridge& bridge, DatabaseWorker& worker);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window and starts loading the page; gtk_main ends when the
  // window is closed.
  void open();

 private:
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
};

}  // namespace courtlark::desktop
