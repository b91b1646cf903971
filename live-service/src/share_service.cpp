/*
 * Keeps every share in a map in memory, mirrored row for row in the ShareStore, and answers
 * create, publish, fetch, revoke and stream requests from that map under one mutex. Each change is
 * checked first: capability through authorise, then space through refuseGrowth. It is written to
 * the store next, and only then copied into the map and the byte counts, so a refusal or a store
 * failure leaves memory untouched. Snapshot text is kept in the map only as a cached answer body,
 * counted in cachedBytes_. The body is read back from the store when the cache lacks it. Times are
 * milliseconds.
 */
#include "share_service.hpp"

#include <algorithm>

#include "common/json.hpp"
#include "common/time.hpp"
#include "live_texts.hpp"
#include "sha256.hpp"
#include "share_tokens.hpp"

namespace courtlark::live {

namespace {

// One shared immutable string, so an answer can be handed on without copying its text.
std::shared_ptr<const std::string> jsonBody(const Json& value) {
  return std::make_shared<const std::string>(dumpCompact(value));
}

// Only lowercase digits are accepted: a 64-character hash written with 'A' to 'F' is refused with
// the same 400 as a short one.
bool isContentHashForm(const std::string& text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The request body as an object, or the refusal it gets.
std::optional<Json> bodyObject(const std::string& text, std::optional<LiveAnswer>& refusal) {
  // Sets `refusal` only when it returns nothing. Text that does not parse gets kInvalidJson, and
  // valid JSON that is not an object, such as an array, gets kBodyNotObject.
  std::optional<Json> body = parseJsonText(text);
  if (!body) {
    refusal = errorAnswer(400, texts::kInvalidJson);
    return std::nullopt;
  }
  if (!body->is_object()) {
    refusal = errorAnswer(400, texts::kBodyNotObject);
    return std::nullopt;
  }
  return body;
}

}  // namespace

LiveAnswer errorAnswer(unsigned status, const std::string& sentence) {
  Json body = Json::object();
  body["error"] = sentence;
  return {status, jsonBody(body)};
}

// The snapshot text is spliced in as it stands, without being parsed again, so it must already be
// JSON text. For example, "{}" with sequence 3 gives {"snapshot":{},"serverSequence":3}.
std::string snapshotAnswerBody(const std::string& snapshotText, int64_t sequence) {
  std::string body;
  body.reserve(snapshotText.size() + 48);
  body += "{\"snapshot\":";
  body += snapshotText;
  body += ",\"serverSequence\":";
  body += std::to_string(sequence);
  body += '}';
  return body;
}

ShareService::ShareService(std::unique_ptr<ShareStore> store, const Settings& settings)
    : store_(std::move(store)), settings_(settings), uploads_(settings.addressBytesPerHour) {
  // Each stored share is counted as its snapshot bytes plus kShareRecordBytes, as create counts
  // it. No body is cached yet, so the first fetch reads it from the store.
  for (ShareRecord& record : store_->loadAll()) {
    // The id is copied before the record is moved into the map, because the key and the moved
    // record are arguments of the same call.
    const std::string id = record.shareId;
    storedBytes_ += record.snapshotBytes + kShareRecordBytes;
    shares_.emplace(id, Share{std::move(record), nullptr, 0});
  }
}

LiveAnswer ShareService::create(const std::string& bodyText, const std::string& clientAddress,
                                int64_t now) {
  std::optional<LiveAnswer> refusal;
  const std::optional<Json> body = bodyObject(bodyText, refusal);
  if (!body) return *refusal;
  const auto initial = body->find("initialSnapshot");
  if (initial == body->end() || !initial->is_object()) {
    return errorAnswer(400, texts::kMissingInitialSnapshot);
  }
  // Ids and capabilities are made before the lock is taken. If any of the three has no random
  // source, the answer is 503 and nothing is stored.
  const auto shareId = newShareId();
  const auto publisherCapability = newCapability();
  const auto viewerCapability = newCapability();
  if (!shareId || !publisherCapability || !viewerCapability) {
    return errorAnswer(503, texts::kNoRandomSource);
  }

  ShareRecord record;
  record.shareId = *shareId;
  record.publisherHash = capabilityHash(*publisherCapability);
  record.viewerHash = capabilityHash(*viewerCapability);
  record.createdAt = now;
  // `now` is in milliseconds. With the default 259,200 seconds, expiresAt is now + 259,200,000.
  record.expiresAt = now + settings_.shareLifetimeSeconds * 1000;
  record.snapshot = dumpCompact(*initial);
  // The initial snapshot is the desk's revision 1.
  record.clientRevision = 1;
  record.contentHash = sha256Hex(record.snapshot);
  record.serverSequence = 1;

  Json answer = Json::object();
  answer["shareId"] = record.shareId;
  answer["publisherCapability"] = *publisherCapability;
  answer["viewerUrl"] = settings_.publicOrigin + "/?live=" + record.shareId + "#" + *viewerCapability;
  answer["expiresAt"] = formatInstant(record.expiresAt);
  answer["serverSequence"] = record.serverSequence;

  record.snapshotBytes = record.snapshot.size();
  // A 1,000-byte snapshot costs 1,512 bytes against both the store limit and the address's hourly
  // budget.
  const uint64_t added = record.snapshotBytes + kShareRecordBytes;

  // The check, the insert and the accounting happen under one lock, so two creations cannot both
  // pass a limit that has room for only one.
  std::lock_guard lock(mutex_);
  if (auto refusal = refuseGrowth(clientAddress, added, now)) return *refusal;
  if (!store_->insert(record)) return errorAnswer(503, texts::kStoreFailed);
  storedBytes_ += added;
  // The budget is spent only after the insert has succeeded, so a failed store write costs the
  // address nothing.
  uploads_.spend(clientAddress, added, now);
  std::string snapshotBody = snapshotAnswerBody(record.snapshot, record.serverSequence);
  // From here on the snapshot text lives only in the cached body and in the store, and the record
  // keeps just its size.
  record.snapshot.clear();
  const std::string id = record.shareId;
  Share& share = shares_.emplace(id, Share{std::move(record), nullptr, 0}).first->second;
  cacheBody(share, std::move(snapshotBody));
  return {201, jsonBody(answer)};
}

ShareService::Published ShareService::publish(const std::string& shareId,
                                              const std::optional<std::string>& capability,
                                              const std::string& bodyText,
                                              const std::string& clientAddress, int64_t now) {
  std::optional<LiveAnswer> refusal;
  {
    std::lock_guard lock(mutex_);
    // The capability is checked before the body is parsed, so a caller without the publisher
    // capability gets its refusal without the service parsing a large body. The lock is released
    // for the parsing.
    if (!authorise(shareId, capability, Role::publisher, now, refusal)) return {*refusal, {}};
  }
  const std::optional<Json> body = bodyObject(bodyText, refusal);
  if (!body) return {*refusal, {}};
  const auto version = body->find("schemaVersion");
  if (version == body->end() || !isWholeNumber(*version) || version->get<double>() != 1) {
    return {errorAnswer(400, texts::kWrongSchemaVersion), {}};
  }
  const auto revisionMember = body->find("clientRevision");
  // The revision must be a whole number from 1 to kMaxClientRevision. This is what makes the cast
  // to int64_t below exact.
  if (revisionMember == body->end() || !isWholeNumber(*revisionMember) ||
      revisionMember->get<double>() < 1 ||
      revisionMember->get<double>() > static_cast<double>(kMaxClientRevision)) {
    return {errorAnswer(400, texts::kInvalidRevision), {}};
  }
  const auto hashMember = body->find("contentHash");
  if (hashMember == body->end() || !hashMember->is_string() ||
      !isContentHashForm(hashMember->get<std::string>())) {
    return {errorAnswer(400, texts::kInvalidContentHash), {}};
  }
  const auto snapshotMember = body->find("snapshot");
  if (snapshotMember == body->end() || !snapshotMember->is_object()) {
    return {errorAnswer(400, texts::kMissingSnapshot), {}};
  }
  const auto revision = static_cast<int64_t>(revisionMember->get<double>());
  const std::string contentHash = hashMember->get<std::string>();

  std::lock_guard lock(mutex_);
  // Checked again: the share may have been revoked while the body was read.
  Share* share = authorise(shareId, capability, Role::publisher, now, refusal);
  if (!share) return {*refusal, {}};
  ShareRecord& record = share->record;
  Json answer = Json::object();
  // A repeated revision is answered with the current sequence and an empty announce: nothing is
  // stored and viewers are not told again.
  if (revision == record.clientRevision) {
    // A repeat of the newest revision (after a reload or a lost answer) is
    // accepted again when its content is the same.
    if (contentHash != record.contentHash) return {errorAnswer(409, texts::kRevisionConflict), {}};
    answer["serverSequence"] = record.serverSequence;
    return {{200, jsonBody(answer)}, {}};
  }
  if (revision < record.clientRevision) return {errorAnswer(409, texts::kStaleRevision), {}};

  // Any higher revision is accepted, even one that skips numbers such as 3 to 7. The server
  // sequence still rises by exactly 1.
  const std::string snapshotText = dumpCompact(*snapshotMember);
  const int64_t sequence = record.serverSequence + 1;
  // Only an increase counts. Replacing 10,000 bytes with 12,000 adds 2,000, while replacing them
  // with 8,000 adds 0, which refuseGrowth lets through at once.
  const uint64_t growth =
      snapshotText.size() > record.snapshotBytes ? snapshotText.size() - record.snapshotBytes : 0;
  if (auto refusal = refuseGrowth(clientAddress, growth, now)) return {*refusal, {}};
  if (!store_->updateSnapshot(shareId, revision, contentHash, sequence, snapshotText)) {
    return {errorAnswer(503, texts::kStoreFailed), {}};
  }
  // The count follows the new size whether it grew or shrank.
  storedBytes_ = storedBytes_ - record.snapshotBytes + snapshotText.size();
  record.snapshotBytes = snapshotText.size();
  uploads_.spend(clientAddress, growth, now);
  record.clientRevision = revision;
  record.contentHash = contentHash;
  record.serverSequence = sequence;
  cacheBody(*share, snapshotAnswerBody(snapshotText, sequence));
  answer["serverSequence"] = sequence;
  return {{200, jsonBody(answer)}, sequence};
}

LiveAnswer ShareService::fetch(const std::string& shareId,
                               const std::optional<std::string>& capability, int64_t now,
                               bool acceptsGzip) {
  std::shared_ptr<const SnapshotAnswer> body;
  {
    std::optional<LiveAnswer> refusal;
    std::lock_guard lock(mutex_);
    Share* share = authorise(shareId, capability, Role::viewer, now, refusal);
    if (!share) return *refusal;
    // The shared pointer keeps this body alive after the lock is released, even if a publish
    // replaces it or the cache is emptied meanwhile.
    body = snapshotBodyOf(*share);
    if (!body) return errorAnswer(503, texts::kStoreFailed);
  }
  if (acceptsGzip) {
    // Compressed outside the service's lock: other shares' requests go on,
    // and this body's other readers wait for the one copy.
    bool made = false;
    // `made` is true only for the call that produced the gzip copy, so the copy's size is added to
    // the cache count once. When no copy is given, the plain body is sent.
    auto gzip = body->gzipped(made);
    if (gzip) {
      if (made) countGzipCopy(shareId, *body, gzip->size());
      return {200, std::move(gzip), true};
    }
  }
  return {200, body->plain()};
}

ShareService::Revoked ShareService::revoke(const std::string& shareId,
                                           const std::optional<std::string>& capability,
                                           int64_t now) {
  std::lock_guard lock(mutex_);
  Json answer = Json::object();
  answer["revoked"] = true;
  const auto found = shares_.find(shareId);
  // A repeated revocation (its first answer lost on the way) succeeds again
  // rather than leaving the desk with an error for a share that did end.
  if (found != shares_.end() && found->second.record.revokedAt && capability &&
      constantTimeEquals(capabilityHash(*capability), found->second.record.publisherHash)) {
    return {{200, jsonBody(answer)}, false};
  }
  std::optional<LiveAnswer> refusal;
  Share* share = authorise(shareId, capability, Role::publisher, now, refusal);
  if (!share) return {*refusal, false};
  // The store is changed first. The snapshot bytes leave the count, but the record's
  // kShareRecordBytes stay counted until sweep removes the row.
  if (!store_->markRevoked(shareId, now)) return {errorAnswer(503, texts::kStoreFailed), false};
  share->record.revokedAt = now;
  storedBytes_ -= share->record.snapshotBytes;
  share->record.snapshotBytes = 0;
  dropCachedBody(*share);
  return {{200, jsonBody(answer)}, true};
}

ShareService::StreamAccess ShareService::openStream(const std::string& shareId,
                                                    const std::string& capability, int64_t now) {
  StreamAccess access;
  std::lock_guard lock(mutex_);
  Share* share = authorise(shareId, capability, Role::viewer, now, access.refusal);
  if (!share) return access;
  access.expiresAt = share->record.expiresAt;
  access.sequence = share->record.serverSequence;
  return access;
}

// No capability is checked here. A share that is no longer in the map, for example removed by
// sweep, is reported as expired.
ShareService::StreamState ShareService::streamState(const std::string& shareId, int64_t now) {
  StreamState state;
  std::lock_guard lock(mutex_);
  const auto found = shares_.find(shareId);
  if (found == shares_.end()) {
    state.expired = true;
    return state;
  }
  const ShareRecord& record = found->second.record;
  state.sequence = record.serverSequence;
  state.revoked = record.revokedAt.has_value();
  state.expired = now >= record.expiresAt;
  return state;
}

bool ShareService::sweep(int64_t now) {
  std::lock_guard lock(mutex_);
  const int64_t retentionMs = settings_.retentionSeconds * 1000;
  std::vector<std::string> clear;
  std::vector<std::string> remove;
  for (const auto& [id, share] : shares_) {
    const ShareRecord& record = share.record;
    // A revoked share ended when it was revoked, and any other share ended when it expired. For
    // example, expiresAt 1000 with revokedAt 400 gives 400, and no revocation gives 1000.
    const int64_t endedAt = std::min(record.revokedAt.value_or(record.expiresAt), record.expiresAt);
    if (endedAt > now) continue;
    // Once retentionSeconds have passed the row goes; the default 604,800 seconds is 604,800,000
    // ms. Before that, only a snapshot still held is cleared, which in practice means an expired
    // share, since revocation already emptied its snapshot.
    if (now - endedAt >= retentionMs) {
      remove.push_back(id);
    } else if (record.snapshotBytes > 0) {
      clear.push_back(id);
    }
  }
  if (!store_->sweep(clear, remove)) return false;
  for (const auto& id : clear) {
    Share& share = shares_.at(id);
    storedBytes_ -= share.record.snapshotBytes;
    share.record.snapshotBytes = 0;
    dropCachedBody(share);
  }
  for (const auto& id : remove) {
    const auto found = shares_.find(id);
    // A share can be removed without ever having been cleared, for example after the service was
    // down longer than the retention period. Its snapshot bytes are therefore taken off here too.
    storedBytes_ -= found->second.record.snapshotBytes + kShareRecordBytes;
    dropCachedBody(found->second);
    shares_.erase(found);
  }
  return true;
}

uint64_t ShareService::storedBytes() {
  std::lock_guard lock(mutex_);
  return storedBytes_;
}

std::optional<LiveAnswer> ShareService::refuseGrowth(const std::string& clientAddress,
                                                     uint64_t added, int64_t now) {
  // The caller must hold mutex_. The store limit is checked before the address budget, and nothing
  // is spent here; callers spend only after the store write succeeds. For example, with 1 GiB
  // allowed and 1,073,741,000 bytes stored, adding 1,512 gives 507.
  if (added == 0) return std::nullopt;
  if (storedBytes_ + added > settings_.maxStoreBytes) return errorAnswer(507, texts::kStoreFull);
  if (!uploads_.allows(clientAddress, added, now)) {
    return errorAnswer(429, texts::kTooMuchSentFromAddress);
  }
  return std::nullopt;
}

// The caller must hold mutex_. The pointer stays valid while the lock is held and the share is not
// erased.
ShareService::Share* ShareService::authorise(const std::string& shareId,
                                             const std::optional<std::string>& capability,
                                             Role role, int64_t now,
                                             std::optional<LiveAnswer>& refusal) {
  const auto found = shares_.find(shareId);
  if (found == shares_.end()) {
    refusal = errorAnswer(404, texts::kShareNotFound);
    return nullptr;
  }
  // An empty capability is treated as missing (401). A wrong one gets 403 before any revoked or
  // expired status, so only holders of the right capability learn that a share has ended.
  if (!capability || capability->empty()) {
    refusal = errorAnswer(401, texts::kMissingCapability);
    return nullptr;
  }
  Share& share = found->second;
  const std::string& expected =
      role == Role::publisher ? share.record.publisherHash : share.record.viewerHash;
  if (!constantTimeEquals(capabilityHash(*capability), expected)) {
    refusal = errorAnswer(403, texts::kWrongCapability);
    return nullptr;
  }
  if (share.record.revokedAt) {
    refusal = errorAnswer(410, texts::kShareRevoked);
    return nullptr;
  }
  if (now >= share.record.expiresAt) {
    refusal = errorAnswer(410, texts::kShareExpired);
    return nullptr;
  }
  return &share;
}

std::shared_ptr<const SnapshotAnswer> ShareService::snapshotBodyOf(Share& share) {
  if (share.snapshotBody) return share.snapshotBody;
  // The store is read only after a restart or after the cache was emptied. A failed read gives
  // nullptr, which fetch answers with 503.
  const auto snapshot = store_->loadSnapshot(share.record.shareId);
  if (!snapshot) return nullptr;
  cacheBody(share, snapshotAnswerBody(*snapshot, share.record.serverSequence));
  return share.snapshotBody;
}

void ShareService::dropCachedBody(Share& share) {
  // Readers that still hold the body keep it alive, but from here on it no longer counts toward
  // cachedBytes_.
  cachedBytes_ -= share.cachedBytes;
  share.cachedBytes = 0;
  share.snapshotBody.reset();
}

void ShareService::cacheBody(Share& share, std::string body) {
  // The share's old body is dropped first so its bytes are not counted twice. Past
  // kSnapshotCacheBytes the whole cache is emptied rather than trimmed. For example, with 255 MiB
  // cached and a 2 MiB body, every body is dropped and cachedBytes_ becomes 2 MiB.
  dropCachedBody(share);
  if (cachedBytes_ + body.size() > kSnapshotCacheBytes) {
    for (auto& [id, other] : shares_) dropCachedBody(other);
  }
  share.cachedBytes = body.size();
  cachedBytes_ += share.cachedBytes;
  share.snapshotBody = std::make_shared<const SnapshotAnswer>(std::move(body));
}

void ShareService::countGzipCopy(const std::string& shareId, const SnapshotAnswer& body,
                                 size_t bytes) {
  std::lock_guard lock(mutex_);
  const auto found = shares_.find(shareId);
  // If publish or cacheBody replaced the body while it was being compressed, the copy belongs to
  // an old body that is no longer counted, so it is not added.
  if (found == shares_.end() || found->second.snapshotBody.get() != &body) return;
  found->second.cachedBytes += bytes;
  cachedBytes_ += bytes;
}

}  // namespace courtlark::live
