/*
 * Connects the page's SQL message handler to the bridge. Each string message is copied and queued
 * on the database worker, which computes an Answer there. The reply and the script context stay
 * referenced until runOnMainThread settles the page's promise and then releases them. The promise
 * gets either the answer's text or its failure sentence.
 */
#include "sql_message_handler.hpp"

#include <string>

#include "common/json.hpp"
#include "host_texts.hpp"

namespace courtlark::desktop {
namespace {

// Allocated on the heap once per registration and freed by the signal's destroy notify when the
// handler is disconnected.
struct HandlerTargets {
  SqlBridge* bridge;
  DatabaseWorker* worker;
};

// The answer of one message, computed on the database thread.
struct Answer {
  bool ok = false;
  std::string text;  // the value's JSON text, or the failure's sentence
};

Answer answerMessage(SqlBridge& bridge, const std::string& text) {
  try {
    return {true, dumpCompact(bridge.answerText(text))};
  } catch (const std::exception& failure) {
    return {false, failure.what()};
  }
}

gboolean onMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                   gpointer data) {
  auto* target = static_cast<HandlerTargets*>(data);
  // A message that is not a string is refused at once, without reaching the database thread.
  if (!jsc_value_is_string(value)) {
    webkit_script_message_reply_return_error_message(reply, kBadBridgeMessage);
    return TRUE;
  }
  gchar* raw = jsc_value_to_string(value);
  std::string text(raw);
  g_free(raw);
  // These references keep the reply and its JavaScript context alive after this handler returns,
  // until the main-thread task unrefs them. The TRUE below promises that a reply will follow.
  webkit_script_message_reply_ref(reply);
  JSCContext* script = static_cast<JSCContext*>(g_object_ref(jsc_value_get_context(value)));
  SqlBridge* bridge = target->bridge;
  target->worker->post([bridge, text, reply, script] {
    Answer answer = answerMessage(*bridge, text);
    runOnMainThread([answer = std::move(answer), reply, script] {
      if (answer.ok) {
        JSCValue* result = jsc_value_new_string(script, answer.text.c_str());
        webkit_script_message_reply_return_value(reply, result);
        g_object_unref(result);
      } else {
        webkit_script_message_reply_return_error_message(reply, answer.text.c_str());
      }
      webkit_script_message_reply_unref(reply);
      g_object_unref(script);
    });
  });
  return TRUE;
}

}  // namespace

void registerSqlMessageHandler(WebKitUserContentManager* manager, SqlBridge& bridge,
                               DatabaseWorker& worker) {
  // The detailed signal name delivers only the messages sent to this handler's name.
  const std::string signal = std::string("script-message-with-reply-received::") + kSqlMessageHandler;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(onMessage),
                        new HandlerTargets{&bridge, &worker},
                        [](gpointer data, GClosure*) { delete static_cast<HandlerTargets*>(data); },
                        GConnectFlags(0));
  webkit_user_content_manager_register_script_message_handler_with_reply(
      manager, kSqlMessageHandler, nullptr);
}

}  // namespace courtlark::desktop
