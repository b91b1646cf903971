// Every fixed text, name and limit of the desktop host in one place: the
// window's settings, the page's address, the bridge's names and the
// messages the program and the bridge give.
#pragma once

#include <cstddef>

namespace courtlark::desktop {

// The program and where its files live.
inline constexpr const char* kProgramName = "courtlark";
inline constexpr const char* kApplicationId = "app.courtlark.desk";
inline constexpr const char* kDatabaseConnection = "sqlite:courtlark.db";
inline constexpr const char* kSqliteConnectionPrefix = "sqlite:";

// The window.
inline constexpr const char* kWindowLabel = "main";
inline constexpr const char* kWindowTitle = "Courtlark";
inline constexpr int kWindowWidth = 1440;
inline constexpr int kWindowHeight = 960;
inline constexpr int kWindowMinimumWidth = 960;
inline constexpr int kWindowMinimumHeight = 700;

// The page, served from the program's own scheme.
inline constexpr const char* kAppScheme = "app";
inline constexpr const char* kAppHost = "courtlark";
inline constexpr const char* kStartPage = "app://courtlark/index.html";
inline constexpr const char* kIndexFile = "index.html";

// The live sharing service's public origin, allowed by the page's content
// security policy for requests and for the stream. A setting of the build
// (config/live-service.json), shared with the page.
#ifndef COURTLARK_LIVE_PUBLIC_ORIGIN
#error "The build sets COURTLARK_LIVE_PUBLIC_ORIGIN from config/live-service.json."
#endif
inline constexpr const char* kLivePublicOrigin = COURTLARK_LIVE_PUBLIC_ORIGIN;

// The SQL bridge as the page sees it: window.webkit.messageHandlers.courtlarkSql.
inline constexpr const char* kSqlMessageHandler = "courtlarkSql";

// Start-up: the context is built on a worker thread with this much stack.
inline constexpr std::size_t kContextThreadStackBytes = 8u * 1024u * 1024u;
inline constexpr const char* kContextThreadName = "courtlark-ctx";

// Exit statuses.
inline constexpr int kExitContextFailed = 101;
inline constexpr int kExitStartFailed = 1;
inline constexpr int kExitUsage = 2;

// Messages of the program.
inline constexpr const char* kThreadCreationFailed = "unable to create thread with 8MiB stack";
inline constexpr const char* kContextFailedPrefix = "creating the application context failed: ";
inline constexpr const char* kRunFailedPrefix = "error while running Courtlark: ";
inline constexpr const char* kDisplayUnavailable = "The display could not be opened.";
inline constexpr const char* kUnknownOption = "Unknown option: ";
inline constexpr const char* kUsage =
    "Usage: courtlark [--data-dir=FOLDER] [--automation]\n"
    "\n"
    "Opens the Courtlark desk in a window. Tournaments are kept in courtlark.db\n"
    "in the per-user configuration folder, or in FOLDER when it is given.\n"
    "\n"
    "  --data-dir=FOLDER  keep the database and the window's web data in FOLDER\n"
    "  --automation       let WebKitWebDriver drive the window (tests)\n"
    "  --help             show this text\n"
    "  --version          show the product name and version\n";

// Messages of the SQL bridge, given to the page as a failed call.
inline constexpr const char* kBadBridgeMessage = "The SQL bridge received a message it cannot read.";
inline constexpr const char* kUnknownBridgeOperation = "The SQL bridge has no operation named ";
inline constexpr const char* kBadConnectionText = "The database connection text is not valid: ";
inline constexpr const char* kConnectionNotLoaded = "The database is not loaded: ";
inline constexpr const char* kOneStatementOnly = "Only one SQL statement can run per call.";
inline constexpr const char* kEmptyStatement = "The SQL text holds no statement.";
inline constexpr const char* kNulInStatement = "The SQL text may not hold a NUL character.";
inline constexpr const char* kNamedParameter =
    "SQL parameters must be positional question marks, not named.";
inline constexpr const char* kParameterCountPrefix = "The statement expects ";
inline constexpr const char* kParameterType =
    "SQL parameter values must be text, numbers or null.";
// Completed with SQLite's own words, e.g. "no such table: x".
inline constexpr const char* kDatabaseRefusedPrefix = "The database refused the statement: ";
inline constexpr const char* kDirectoryNotCreated = "The data folder could not be created: ";
inline constexpr const char* kConnectionNotOffered = "The SQL bridge offers no database named ";
inline constexpr const char* kStatementNotOffered =
    "The SQL bridge runs only the desk's own statements, and this is not one of them.";
inline constexpr const char* kParameterTooLong = "The SQL parameter values are too long.";
inline constexpr const char* kMessageTooLong = "The SQL bridge message is too long.";
inline constexpr const char* kResultTooLarge = "The statement's result is too large to send.";
inline constexpr const char* kResultValueKind =
    "The statement's result holds a value that is not text, a number or null.";
inline constexpr const char* kStatementTooLong = "The statement took too long and was stopped.";

// What the page's connection may touch and how much one statement may cost.
// Its statements read and write this one table and nothing else.
inline constexpr const char* kPageTable = "tournaments";
inline constexpr const char* kMainSchema = "main";
// All text values of one statement together: room for a very large
// tournament's export document.
inline constexpr std::size_t kMaxParameterBytes = 16u * 1024u * 1024u;
// A message carries those values JSON-escaped (at worst doubled) plus the
// statement and names.
inline constexpr std::size_t kMaxBridgeMessageBytes = 2u * kMaxParameterBytes + 64u * 1024u;
// SQLite's own ceilings on the page's connection: any one text, blob or
// row, a statement's text and its "?" marks.
inline constexpr int kMaxSqliteValueBytes = static_cast<int>(kMaxParameterBytes + 64u * 1024u);
inline constexpr int kMaxSqliteStatementBytes = 4096;
inline constexpr int kMaxSqliteParameters = 8;
// One answer: rows, and bytes of their texts (numbers and nulls count as
// eight bytes each).
inline constexpr std::size_t kMaxResultRows = 100000;
inline constexpr std::size_t kMaxResultBytes = 128u * 1024u * 1024u;
inline constexpr std::size_t kBytesPerPlainValue = 8;
// Work of one statement, in SQLite virtual machine instructions: SQLite
// asks every kProgressInstructions whether to go on. Listing ten thousand
// tournaments takes well under a million.
inline constexpr int kProgressInstructions = 1000;
inline constexpr long long kMaxStatementInstructions = 50'000'000;

// Migrations.
inline constexpr const char* kMigrationTable = "courtlark_migrations";
// Each sentence is completed with the migration, e.g. "version 1 (create
// tournaments table)".
inline constexpr const char* kMigrationChanged =
    "The database records a migration whose SQL has changed since it was applied: ";
inline constexpr const char* kMigrationUnknown =
    "The database was migrated by a newer program of this product: unknown migration version ";
inline constexpr const char* kMigrationFailed = "A migration could not be applied: ";

// Busy databases wait this long for another writer before failing.
inline constexpr int kBusyTimeoutMilliseconds = 5000;

}  // namespace courtlark::desktop
