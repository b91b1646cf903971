// Every sentence the live sharing service answers with. Each refusal carries
// one of these as its `error` member; the desk and the viewer show them as
// they stand, and the viewer tells a revoked share from an expired one by
// the word "revoked".
#pragma once

namespace courtlark::live::texts {

// The three states a viewer can meet when it asks for a share. Only kShareRevoked may contain the
// word "revoked", because the viewer tells a revoked share from an expired one by that word.
// Rewording kShareExpired or kShareNotFound must keep that word out.
inline constexpr const char* kShareNotFound = "This live share does not exist.";
inline constexpr const char* kShareRevoked = "This live share was revoked by its organizer.";
inline constexpr const char* kShareExpired = "This live share has expired.";

inline constexpr const char* kMissingCapability =
    "This request needs the share's capability as a Bearer authorization.";
inline constexpr const char* kWrongCapability =
    "This capability does not grant access to this live share.";
// The subprotocol named here must stay the same as kViewerSubprotocolPrefix below, since a viewer
// that follows this sentence has to produce exactly that prefix.
inline constexpr const char* kMissingSubprotocol =
    "The stream needs the subprotocol courtlark-viewer. followed by the viewer capability.";

inline constexpr const char* kInvalidJson = "The request body is not valid JSON.";
inline constexpr const char* kBodyNotObject = "The request body must be a JSON object.";
inline constexpr const char* kMissingInitialSnapshot =
    "The request must carry the initial snapshot as an object.";
inline constexpr const char* kMissingSnapshot = "The request must carry the snapshot as an object.";
inline constexpr const char* kWrongSchemaVersion = "The schema version of the snapshot must be 1.";
inline constexpr const char* kInvalidRevision =
    "The client revision must be a whole number from 1 to 9007199254740991.";
inline constexpr const char* kInvalidContentHash =
    "The content hash must be 64 lowercase hexadecimal digits.";
// kStaleRevision is for a revision older than the newest stored one. kRevisionConflict is for a
// revision that is already stored with different content. A repeat of the same revision with the
// same content gets neither.
inline constexpr const char* kStaleRevision =
    "This revision is older than the newest snapshot of the share.";
inline constexpr const char* kRevisionConflict =
    "This revision was already published with different content.";

inline constexpr const char* kBodyTooLarge = "The request body is larger than the service accepts.";
inline constexpr const char* kTooManyCreations =
    "Too many live shares were started from this address; try again in a minute.";
// Three separate stream limits, each with its own sentence: per share, service-wide and per
// address. They match the three counts StreamHub is built with in main: streamsPerShare,
// streamsTotal and streamsPerAddress.
inline constexpr const char* kTooManyShareStreams =
    "This live share has too many open viewers; try again later.";
inline constexpr const char* kTooManyStreams =
    "The live sharing service has too many open viewers; try again later.";
inline constexpr const char* kTooManyAddressStreams =
    "Too many live score streams are open from this address; close some and try again.";
inline constexpr const char* kStoreFull =
    "The live sharing service has no room for more live scores; try again later.";
inline constexpr const char* kTooMuchSentFromAddress =
    "Too much live score data was sent from this address in the last hour; try again later.";

inline constexpr const char* kNoSuchRequest = "There is no such live sharing request.";
inline constexpr const char* kMethodNotAllowed =
    "This live sharing request does not accept that method.";
inline constexpr const char* kNotWebSocket = "The stream must be opened as a WebSocket.";
inline constexpr const char* kOriginNotAllowed =
    "The live sharing service does not accept requests from this origin.";
inline constexpr const char* kStoreFailed =
    "The live sharing service could not store the change; try again later.";
inline constexpr const char* kStreamFailed =
    "The live sharing service could not open the stream; try again later.";
inline constexpr const char* kNoRandomSource =
    "The live sharing service could not make a new share; try again later.";

// Requests refused before they reach a route.
inline constexpr const char* kMalformedRequest = "The request is not valid HTTP.";
// Request framing pairs this with 414 in two cases: when a parsed target is over kMaxTargetBytes,
// and when the header limit was reached inside the request line. kHeaderTooLarge goes with 431 for
// any other oversized header, and kMalformedRequest goes with 400 for any other parse error.
inline constexpr const char* kTargetTooLong = "The request address is longer than the service accepts.";
inline constexpr const char* kHeaderTooLarge =
    "The request header fields are larger than the service accepts.";
inline constexpr const char* kTooManyConnections =
    "Too many connections are open from this address; try again later.";

// Stream messages.
inline constexpr const char* kSnapshotUpdatedType = "snapshot_updated";
// Unlike the sentences above, these three are the type names carried in stream messages. They are
// not text for people to read.
inline constexpr const char* kShareRevokedType = "share_revoked";
inline constexpr const char* kShareExpiredType = "share_expired";

// The subprotocol a viewer stream names, followed by its capability.
inline constexpr const char* kViewerSubprotocolPrefix = "courtlark-viewer.";

// Startup failures.
inline constexpr const char* kDataFolderPrefix = "Cannot use the data folder ";
// main prints kDataFolderPrefix, then the folder, then this text or kDataFolderInUse, so both
// begin with a colon that follows the folder name. When the store fails to open, this text is
// printed too, followed by the store's own error in parentheses.
inline constexpr const char* kDataFolderAdvice =
    ": it cannot be created or written. Choose another folder with --data.";
inline constexpr const char* kDataFolderInUse =
    ": another courtlark-live is already serving from it. Stop that one or choose another "
    "folder with --data.";
inline constexpr const char* kSweepFailed =
    "Could not clear ended live shares from the store; will try again later.";

}  // namespace courtlark::live::texts
