// The SQL bridge on the page: a script message handler with replies named
// courtlarkSql. The page posts one JSON text per call,
//   {"operation":"select","connection":"sqlite:courtlark.db","sql":"…","parameters":["…"]}
// and its promise resolves with the JSON text of the answer, or rejects
// with the failure's sentence. The statement runs on the database thread;
// the reply is made on the GTK main thread.
#pragma once

#include <webkit2/webkit2.h>

#include "database_worker.hpp"
#include "sql_bridge.hpp"

namespace courtlark::desktop {

// `bridge` and `worker` must outlive the content manager.
void registerSqlMessageHandler(WebKitUserContentManager* manager, SqlBridge& bridge,
                               DatabaseWorker& worker);

}  // namespace courtlark::desktop
