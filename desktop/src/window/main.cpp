// courtlark: the desktop window of the desk.
//
// Start-up, in order: the migration list and the SQL bridge, whose database
// starts opening at once on the database thread; the application context,
// built on its own thread with an 8 MiB stack; then the window on the main
// thread, once the database is open. The program ends with the window.
#include <gtk/gtk.h>

#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "app_context.hpp"
#include "command_line.hpp"
#include "database_worker.hpp"
#include "host_texts.hpp"
#include "main_window.hpp"
#include "migration.hpp"
#include "sql_bridge.hpp"

using namespace courtlark::desktop;

namespace {

int stop(const std::string& message, int status) {
  std::cerr << message << std::endl;
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine options = readCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (options.showVersion) {
    std::cout << versionText() << std::endl;
    return 0;
  }
  if (options.showHelp) {
    std::cout << kUsage;
    return 0;
  }
  if (!options.error.empty()) return stop(options.error + "\n\n" + kUsage, kExitUsage);

  SqlBridge bridge(options.dataDirectory.value_or(defaultDataDirectory()),
                   {{kDatabaseConnection, tournamentDatabaseMigrations()}});
  DatabaseWorker worker;
  auto preload = std::make_shared<std::promise<std::string>>();
  std::future<std::string> preloaded = preload->get_future();
  worker.post([&bridge, preload] {
    try {
      bridge.load(kDatabaseConnection);
      preload->set_value("");
    } catch (const std::exception& failure) {
      preload->set_value(failure.what());
    }
  });

  AppContext context;
  std::string contextError;
  switch (buildAppContextOnThread(options, context, contextError)) {
    case ContextOutcome::ThreadNotCreated:
      return stop(kThreadCreationFailed, kExitStartFailed);
    case ContextOutcome::Failed:
      return stop(kContextFailedPrefix + contextError, kExitContextFailed);
    case ContextOutcome::Built:
      break;
  }

  const std::string databaseError = preloaded.get();
  if (!databaseError.empty()) return stop(kRunFailedPrefix + databaseError, kExitStartFailed);
  if (!gtk_init_check(nullptr, nullptr)) {
    return stop(std::string(kRunFailedPrefix) + kDisplayUnavailable, kExitStartFailed);
  }
  MainWindow window(context, bridge, worker);
  window.open();
  gtk_main();
  return 0;
}
