/*
 * Answers each request on the app scheme from the compiled-in table. serve finds the file for the
 * request path, wraps its gzip bytes in a decompressing stream and hands that stream to finish.
 * finish builds the response with status, Content-Type and policy headers, then releases the
 * caller's references. A path with no file gets a plain-text 404.
 */
#include "app_scheme.hpp"

#include <libsoup/soup.h>

#include <string>

#include "host_texts.hpp"

namespace courtlark::desktop {
namespace {

constexpr const char* kNotFoundBody = "Not found";

// This WebKitGTK takes the Content-Type from the header list once one is
// set, so every response carries it there.
SoupMessageHeaders* responseHeaders(const std::string& contentType, const AppContext& context) {
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", contentType.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy",
                              context.contentSecurityPolicy.c_str());
  // nosniff keeps the browser from guessing a type other than the one set here.
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  return headers;
}

void finish(WebKitURISchemeRequest* request, GInputStream* body, gint64 length, int status,
            const char* reason, const std::string& contentType, const AppContext& context) {
  // finish takes over `body`: the reference passed in is dropped once the response holds the
  // stream.
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(body, length);
  webkit_uri_scheme_response_set_status(response, status, reason);
  webkit_uri_scheme_response_set_content_type(response, contentType.c_str());
  webkit_uri_scheme_response_set_http_headers(response, responseHeaders(contentType, context));
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(body);
}

void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& context = *static_cast<const AppContext*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A request with no path is looked up as the empty path, which resolves to the index file.
  const EmbeddedFile* file = findWebFile(context.files, path ? path : "");
  if (file == nullptr) {
    GInputStream* body =
        g_memory_input_stream_new_from_data(kNotFoundBody, std::char_traits<char>::length(kNotFoundBody), nullptr);
    // A length of -1 leaves the body's length unknown. The text is a static string, so the stream
    // frees nothing.
    finish(request, body, -1, 404, "Not Found", "text/plain; charset=utf-8", context);
    return;
  }
  // The compressed bytes live in the program image for its whole life: the
  // stream reads them in place.
  GInputStream* packed = g_memory_input_stream_new_from_data(
      context.files.blob + file->offset, static_cast<gssize>(file->compressedSize), nullptr);
  GZlibDecompressor* inflater = g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_GZIP);
  GInputStream* body = g_converter_input_stream_new(packed, G_CONVERTER(inflater));
  g_object_unref(inflater);
  g_object_unref(packed);
  // The announced length is the uncompressed size, because the stream yields inflated bytes.
  finish(request, body, static_cast<gint64>(file->size), 200, "OK", contentTypeFor(file->path),
         context);
}

}  // namespace

void registerAppScheme(WebKitWebContext* webContext, const AppContext& context) {
  // The context is passed as user data with no destroy function, so WebKit never frees it. serve
  // only reads it, despite the cast.
  webkit_web_context_register_uri_scheme(webContext, kAppScheme, serve,
                                         const_cast<AppContext*>(&context), nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(webContext);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace courtlark::desktop
