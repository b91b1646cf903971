/*
 * Tests two ways of reading a live-share session back. loadLiveShareSession takes stored text for
 * one tournament and gives either a cleaned session or none. liveShareSessionFromJson reads a
 * session the page hands back strictly and throws a Failure that names the bad member. The loaded
 * helper turns each load into compact JSON text, with "none" for no session, so every case
 * compares plain strings. Further tests check that malformed, too deep or oversized text gives no
 * session, and that isExpired and isActive judge expiry in a fixed time zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "common/failure.hpp"
#include "common/time.hpp"
#include "live/live_share_session.hpp"

namespace courtlark {
namespace {

// A session as the desk stores it mid-share, with every member present.
Json storedRecord() {
  // Each call parses anew, so a case that changes its copy cannot leak into the next case.
  return Json::parse(R"({
    "tournamentId": "t1",
    "shareId": "share-9",
    "publisherCapability": "pub-secret",
    "viewerUrl": "https://live.example/?live=share-9#view-secret",
    "expiresAt": "2025-06-02T12:00:00.000Z",
    "clientRevision": 5,
    "serverSequence": 7,
    "publishedRevision": 4,
    "pendingRevision": 5,
    "pendingUpdatedAt": "2025-06-01T10:00:00.000Z",
    "terminal": false,
    "lastPublishedAt": "2025-06-01T09:59:00.000Z"
  })");
}

// What loading the text for tournament t1 gives: the record, or "none".
std::string loaded(std::string_view text) {
  // The record carries tournament t1, so loading it for t1 succeeds; the "another tournament" case
  // shows that a mismatch gives no session.
  const auto session = loadLiveShareSession(text, "t1");
  // The text only matches storedRecord's own text if toJson writes the members in the same order
  // and leaves out the same absent ones.
  return session ? dumpCompact(toJson(*session)) : "none";
}

TEST(LiveShareSession, AStoredRecordReadsBackUnchanged) {
  const std::string text = dumpCompact(storedRecord());
  // Comparing text rather than Json objects also checks that member order and number formatting
  // survive the round trip.
  EXPECT_EQ(loaded(text), text);
}

// Each case changes the stored record and says what loading gives: the
// stored record with these members replaced (null: left out), or no session.
TEST(LiveShareSession, LoadingCleansOrRefuses) {
  // expected lists only the members that differ from storedRecord, so one small object describes
  // the whole loaded result.
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    Json expected;  // members that differ from the stored record; "none": no session
  };
  // A Json string is used as the refusal marker; every other expected value is an object, so !=
  // against it separates the two outcomes.
  const Json none = "none";
  // The inner lambda captures name and value by copy, so each stored change stays valid after set
  // returns.
  auto set = [](const char* name, Json value) {
    return [name, value](Json& r) { r[name] = value; };
  };
  auto drop = [](const char* name) { return [name](Json& r) { r.erase(name); }; };
  // The cases show two policies. A missing or mistyped tournamentId, shareId, publisherCapability,
  // viewerUrl or expiresAt refuses the whole session. A bad count or time is repaired instead:
  // clientRevision and serverSequence fall back to 1; publishedRevision, pendingRevision,
  // pendingUpdatedAt and lastPublishedAt are left out; terminal stays true only when it is exactly
  // true. For example, clientRevision 2.5 loads as 1.
  const std::vector<Case> cases = {
      {"another tournament", set("tournamentId", "t2"), none},
      {"no tournament", drop("tournamentId"), none},
      {"tournament id as a number", set("tournamentId", 1), none},
      {"no share id", drop("shareId"), none},
      {"no publisher capability", drop("publisherCapability"), none},
      {"viewer link as null", set("viewerUrl", nullptr), none},
      {"expiry as a number", set("expiresAt", 1748865600000), none},
      {"empty texts are still texts", set("shareId", ""), {{"shareId", ""}}},
      {"client revision 0", set("clientRevision", 0), {{"clientRevision", 1}}},
      {"client revision a fraction", set("clientRevision", 2.5), {{"clientRevision", 1}}},
      {"client revision negative", set("clientRevision", -4), {{"clientRevision", 1}}},
      {"client revision as text", set("clientRevision", "5"), {{"clientRevision", 1}}},
      {"client revision missing", drop("clientRevision"), {{"clientRevision", 1}}},
      {"client revision past exact counting",
       set("clientRevision", 9007199254740992.0),
       {{"clientRevision", 1}}},
      {"client revision at the largest exact count",
       set("clientRevision", 9007199254740991),
       {{"clientRevision", 9007199254740991}}},
      {"server sequence 0", set("serverSequence", 0), {{"serverSequence", 1}}},
      {"server sequence missing", drop("serverSequence"), {{"serverSequence", 1}}},
      {"server sequence a fraction", set("serverSequence", 7.25), {{"serverSequence", 1}}},
      {"published revision 0", set("publishedRevision", 0), {{"publishedRevision", nullptr}}},
      {"published revision as text",
       set("publishedRevision", "4"),
       {{"publishedRevision", nullptr}}},
      {"pending revision a fraction", set("pendingRevision", 5.5), {{"pendingRevision", nullptr}}},
      {"pending revision null", set("pendingRevision", nullptr), {{"pendingRevision", nullptr}}},
      {"pending time as a number", set("pendingUpdatedAt", 5), {{"pendingUpdatedAt", nullptr}}},
      {"last published as an object",
       set("lastPublishedAt", Json::object()),
       {{"lastPublishedAt", nullptr}}},
      {"terminal true", set("terminal", true), {{"terminal", true}}},
      {"terminal as text", set("terminal", "true"), {{"terminal", false}}},
      {"terminal as 1", set("terminal", 1), {{"terminal", false}}},
      {"terminal missing", drop("terminal"), {{"terminal", false}}},
      {"unknown members are dropped", set("note", "kept by an older build"), Json::object()},
  };
  for (const Case& c : cases) {
    Json stored = storedRecord();
    // The change is applied to a separate copy, and the expected text is built from a fresh record
    // below, so the two never share edits.
    c.change(stored);
    std::string expected = "none";
    if (c.expected != none) {
      Json record = storedRecord();
      for (const auto& [name, value] : c.expected.items()) {
        // A null in expected means the member is erased. An empty expected object, as in the
        // unknown-member case, leaves the record as stored, so the extra "note" must be dropped on
        // load.
        if (value.is_null()) {
          record.erase(name);
        } else {
          record[name] = value;
        }
      }
      expected = dumpCompact(record);
    }
    // The changed record goes through text, so each case tests loading from stored text rather
    // than from an in-memory Json.
    EXPECT_EQ(loaded(dumpCompact(stored)), expected) << c.what;
  }
}

// Texts as the storage may hold them; numbers written as JSON allows.
TEST(LiveShareSession, StoredTextAsWritten) {
  // head holds only the five text members. So loads built on it show just the defaults that get
  // filled in after them: clientRevision 1, serverSequence 1 and terminal false.
  const std::string head =
      R"({"tournamentId":"t1","shareId":"s","publisherCapability":"p","viewerUrl":"v",)"
      R"("expiresAt":"e",)";
  // plain is the expected result for any text built on head whose clientRevision falls back to 1.
  const std::string plain = head + R"("clientRevision":1,"serverSequence":1,"terminal":false})";
  struct Case {
    std::string text;
    std::string expected;
  };
  // Text that is not one JSON object gives no session: empty, blank, null, an array, a number, an
  // object quoted as a string, cut short, followed by trailing text, or single-quoted. Whole
  // numbers written as 3.0 or 2e1 count as 3 and 20. -0 and a value larger than any int64 fall
  // back to 1. Surrounding whitespace is allowed.
  const std::vector<Case> cases = {
      {"", "none"},
      {"   ", "none"},
      {"null", "none"},
      {"[]", "none"},
      {"42", "none"},
      {R"("{\"tournamentId\":\"t1\"}")", "none"},
      {head, "none"},                        // cut short
      {plain + "x", "none"},                 // trailing text
      {R"({'tournamentId':'t1'})", "none"},  // not JSON
      {head + R"("clientRevision":3.0})",    // 3.0 is the whole number 3
       head + R"("clientRevision":3,"serverSequence":1,"terminal":false})"},
      {head + R"("clientRevision":2e1})",
       head + R"("clientRevision":20,"serverSequence":1,"terminal":false})"},
      {head + R"("clientRevision":-0})", plain},
      {head + R"("clientRevision":18446744073709551615})", plain},
      // A repeated member counts with its last value, as the page's own reading does.
      {R"({"tournamentId":"t2","shareId":"a","publisherCapability":"p","viewerUrl":"v",)"
       R"("expiresAt":"e","shareId":"s","tournamentId":"t1"})",
       plain},
      {"\n\t" + head + R"("serverSequence":4}  )",
       head + R"("clientRevision":1,"serverSequence":4,"terminal":false})"},
  };
  // The case text itself is the failure message, since these cases have no description.
  for (const Case& c : cases) EXPECT_EQ(loaded(c.text), c.expected) << c.text;
}

// Stored text that is not a session at all, at sizes no session has: each
// gives no session, and none of them may exhaust the stack.
TEST(LiveShareSession, HostileTextGivesNoSession) {
  // 8 << 20 is 8,388,608 bytes, used for the flat inputs and as the target size of the record
  // list.
  const size_t kHuge = 8 << 20;
  const std::string record = dumpCompact(storedRecord());
  // Every case must end in "none" rather than a crash. The nested cases go far past kMaxJsonDepth.
  // The one-level-too-deep member inside an otherwise valid record shows that the depth limit
  // applies even to a member that loading would drop.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"opening brackets only", std::string(kHuge, '[')},
      {"deep brackets, closed",
       std::string(kMaxJsonDepth * 1000, '[') + std::string(kMaxJsonDepth * 1000, ']')},
      {"deep objects",
       [] {
         std::string text;
         // This builds 100000 nested objects, each the value of member "a", closed by as many
         // braces after the innermost 1.
         for (int i = 0; i < 100000; ++i) text += R"({"a":)";
         return text + "1" + std::string(100000, '}');
       }()},
      {"a record nested too deep inside", record.substr(0, record.size() - 1) + R"(,"x":)" +
                                              std::string(kMaxJsonDepth + 1, '[') +
                                              std::string(kMaxJsonDepth + 1, ']') + "}"},
      {"letters", std::string(kHuge, 'x')},
      {"an unterminated string", "\"" + std::string(kHuge, 'a')},
      {"a huge list of records",
       [&] {
         // Whole records are appended until the text reaches at least kHuge bytes; the last
         // trailing comma then becomes the closing bracket.
         std::string text = "[";
         while (text.size() < kHuge) text += record + ",";
         text.back() = ']';
         return text;
       }()},
      {"invalid UTF-8 in a member",
       record.substr(0, record.size() - 1) + R"(,"x":")" + std::string("\xff\xfe") + "\"}"},
  };
  for (const auto& [what, text] : cases) EXPECT_EQ(loaded(text), "none") << what;
}

TEST(LiveShareSession, AHugeRecordStillLoadsWithoutItsPadding) {
  Json stored = storedRecord();
  // The padding and the 100000-number array are unknown members. Loading drops them, so the result
  // must equal the plain record: size alone does not refuse text whose shape is valid.
  stored["padding"] = std::string(8 << 20, 'p');
  stored["more"] = Json::array();
  for (int i = 0; i < 100000; ++i) stored["more"].push_back(i);
  EXPECT_EQ(loaded(dumpCompact(stored)), dumpCompact(storedRecord()));
}

// A session the page hands back must be as the core gave it: members of
// the wrong type are named rather than cleaned.
TEST(LiveShareSession, ReadingAHandedSession) {
  // A complete record read strictly and written back must give the same Json.
  const LiveShareSession read = liveShareSessionFromJson(storedRecord());
  EXPECT_EQ(toJson(read), storedRecord());

  Json fresh = storedRecord();  // as a new share makes it: no terminal, nothing pending
  // terminal and both pending members may be absent: terminal then reads as false and nothing is
  // pending.
  for (const char* name : {"terminal", "pendingRevision", "pendingUpdatedAt"}) fresh.erase(name);
  const LiveShareSession made = liveShareSessionFromJson(fresh);
  EXPECT_FALSE(made.terminal);
  EXPECT_FALSE(made.pendingRevision);

  struct Case {
    const char* name;
    Json value;  // null: left out
  };
  // Each case removes a required member or gives a wrong type or a count of zero or below. Unlike
  // loading, nothing is defaulted, so every one of them must throw.
  const std::vector<Case> cases = {
      {"tournamentId", nullptr},        {"shareId", 3},
      {"publisherCapability", nullptr}, {"viewerUrl", Json::array()},
      {"expiresAt", nullptr},           {"clientRevision", 0},
      {"clientRevision", nullptr},      {"clientRevision", 1.5},
      {"serverSequence", "7"},          {"serverSequence", 0},
      {"publishedRevision", -1},        {"pendingRevision", "5"},
      {"pendingUpdatedAt", 12},         {"terminal", "false"},
      {"lastPublishedAt", false},
  };
  for (const Case& c : cases) {
    Json given = storedRecord();
    if (c.value.is_null()) {
      given.erase(c.name);
    } else {
      given[c.name] = c.value;
    }
    try {
      liveShareSessionFromJson(given);
      // ADD_FAILURE records the miss but lets the loop go on to the remaining cases. A thrown
      // exception that is not a Failure escapes the catch and fails the test.
      ADD_FAILURE() << c.name << " " << c.value.dump() << " was accepted";
    } catch (const Failure& failure) {
      // The message names the member as it is spelled in the JSON.
      EXPECT_EQ(failure.what(),
                std::string("The live share session has an invalid ") + c.name + ".");
    }
  }
}

// Runs in one time zone and puts the previous one back.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // The old zone is copied into previous_ before setenv, since the destructor needs it after TZ
    // has changed.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone, 1);
    // tzset makes later local-time conversions in this process use the new TZ.
    tzset();
  }
  ~TimeZone() {
    // An empty saved value cannot be told apart from an unset TZ, so both are restored as unset.
    if (previous_.empty()) {
      unsetenv("TZ");
    } else {
      setenv("TZ", previous_.c_str(), 1);
    }
    tzset();
  }

 private:
  std::string previous_;
};

TEST(LiveShareSession, ExpiredAndActive) {
  // In June New York is four hours behind UTC, so the zone-less "2025-06-01T08:00" below is
  // 12:00Z.
  const TimeZone zone("America/New_York");
  const int64_t noon = *parseInstant("2025-06-01T12:00:00.000Z");
  struct Case {
    const char* expiresAt;
    int64_t now;
    bool terminal;
    bool expired;
    bool active;
  };
  // Expired means the expiry is not later than now, after converting offsets and zone-less local
  // times. Active means neither terminal nor expired, so terminal blocks activity before expiry
  // without counting as expired. An expiry that cannot be read ("tomorrow", empty, a date alone,
  // February 30) never expires, even 50 years on.
  const std::vector<Case> cases = {
      {"2025-06-01T12:00:00.000Z", noon - 1, false, false, true},
      {"2025-06-01T12:00:00.000Z", noon, false, true, false},  // not later than now
      {"2025-06-01T12:00:00.000Z", noon + 60000, false, true, false},
      {"2025-06-01T14:00:00+02:00", noon, false, true, false},
      {"2025-06-01T14:00:00+02:00", noon - 1, false, false, true},
      {"2025-06-01T08:00", noon, false, true, false},  // local time: 12:00Z
      {"2025-06-01T08:00", noon - 1, false, false, true},
      {"2025-06-01T12:00:00.000Z", noon - 1, true, false, false},  // refused for good
      {"tomorrow", noon + 86400000LL * 365 * 50, false, false, true},
      {"", noon, false, false, true},
      {"2025-06-01", noon, false, false, true},
      {"2025-02-30T12:00:00.000Z", noon, false, false, true},
      {"2025-06-01T12:00:00.000Z", noon, true, true, false},
  };
  for (const Case& c : cases) {
    // Each case starts from the strict reading of the full record and changes only expiresAt and
    // terminal.
    LiveShareSession session = liveShareSessionFromJson(storedRecord());
    session.expiresAt = c.expiresAt;
    session.terminal = c.terminal;
    EXPECT_EQ(isExpired(session, c.now), c.expired)
        << c.expiresAt << " at " << formatInstant(c.now);
    EXPECT_EQ(isActive(session, c.now), c.active) << c.expiresAt << " at " << formatInstant(c.now);
  }
}

}  // namespace
}  // namespace courtlark
