/*
 * Builds the single window. A web context with its own data folders gets the app scheme and
 * download handling, and a content manager carries the SQL handler. The web view sits inside a GTK
 * toplevel. Closing the view destroys the window, and destroying the window quits the GTK main
 * loop. In automation mode the context accepts WebDriver sessions, and each session is given the
 * existing view rather than a new one. open must be called after construction to show the window
 * and load the start page.
 */
#include "main_window.hpp"

#include "common/product.hpp"
#include "app_scheme.hpp"
#include "downloads.hpp"
#include "host_texts.hpp"
#include "navigation_policy.hpp"
#include "sql_message_handler.hpp"

namespace courtlark::desktop {
namespace {

// Refuses every navigation that would take the window off the app's own
// pages; WebKit opens a file dropped onto the page (and not taken by it)
// this way.
gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type, gpointer) {
  // Only navigations and new-window requests are judged here. FALSE lets WebKit apply its default
  // to the rest, such as response decisions.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // An allowed URI goes on with the default handling. A missing or refused one is ignored, and
  // TRUE marks the decision as taken.
  if (uri != nullptr && isNavigationAllowed(uri)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

WebKitWebView* onCreateWebView(WebKitAutomationSession*, gpointer view) {
  // Every view the session asks for is the one window's view, so the session drives the page
  // already shown.
  return WEBKIT_WEB_VIEW(view);
}

void onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, kProgramName);
  webkit_application_info_set_version(info, 0, 2, 4);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(onCreateWebView), view);
}

void onViewClose(WebKitWebView*, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

WebKitWebContext* makeWebContext(const AppContext& context) {
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", context.webDataDirectory.c_str(), "base-cache-directory",
      context.webCacheDirectory.c_str(), nullptr);
  WebKitWebContext* webContext = webkit_web_context_new_with_website_data_manager(data);
  // The context keeps its own reference to the data manager.
  g_object_unref(data);
  // The page keeps everything in the database; a page cache would only
  // hold stale copies of the compiled-in files.
  webkit_web_context_set_cache_model(webContext, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  return webContext;
}

}  // namespace

MainWindow::MainWindow(const AppContext& context, SqlBridge& bridge, DatabaseWorker& worker) {
  WebKitWebContext* webContext = makeWebContext(context);
  registerAppScheme(webContext, context);
  handleDownloads(webContext);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  registerSqlMessageHandler(content, bridge, worker);

  WebKitSettings* settings = webkit_settings_new();
  // Developer tools stay off, the page may use the clipboard, and swipe gestures cannot move
  // through history.
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_access_clipboard(settings, TRUE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  if (context.automation) webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);

  // The view is made with g_object_new so that the automation flag, a construct-only property, can
  // be set together with the others.
  view_ = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", webContext, "user-content-manager", content,
      "settings", settings, "is-controlled-by-automation", context.automation ? TRUE : FALSE,
      nullptr));
  g_object_unref(settings);
  g_object_unref(content);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_set_name(window_, context.window.label.c_str());
  gtk_window_set_role(GTK_WINDOW(window_), context.window.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window_), context.window.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), context.window.width, context.window.height);
  GdkGeometry minimum{};
  minimum.min_width = context.window.minimumWidth;
  minimum.min_height = context.window.minimumHeight;
  // The minimum size is enforced through geometry hints; the default size only sets the first
  // size.
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &minimum, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), TRUE);
  if (context.icon) gtk_window_set_icon(GTK_WINDOW(window_), context.icon);
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));

  g_signal_connect(view_, "decide-policy", G_CALLBACK(onDecidePolicy), nullptr);
  g_signal_connect(view_, "close", G_CALLBACK(onViewClose), window_);
  // Ends gtk_main once the window is gone, whether the user closed it or the view's close signal
  // destroyed it.
  g_signal_connect(window_, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (context.automation) {
    webkit_web_context_set_automation_allowed(webContext, TRUE);
    g_signal_connect(webContext, "automation-started", G_CALLBACK(onAutomationStarted), view_);
  }
  // The view holds the context from here on.
  g_object_unref(webContext);
}

void MainWindow::open() {
  gtk_widget_show_all(window_);
  webkit_web_view_load_uri(view_, kStartPage);
}

}  // namespace courtlark::desktop
