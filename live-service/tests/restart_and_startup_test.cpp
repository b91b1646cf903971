// A restart keeps every share, its last snapshot and its sequence; startup
// problems end the program with a sentence that says what to do.
#include <gtest/gtest.h>

#include <fstream>

#include "service_harness.hpp"
#include "sha256.hpp"

namespace courtlark::live::testing {
namespace {

// Equal rounds build equal JSON, so snapshots and hashes from separate calls compare equal.
Json snapshotOfRound(int round) {
  Json snapshot = Json::object();
  snapshot["schemaVersion"] = 1;
  snapshot["tournament"] = Json::object({{"title", "Harbor Cup"}, {"location", "Pier 4"}});
  snapshot["divisions"] = Json::array();
  snapshot["round"] = round;
  return snapshot;
}

// The contentHash sent with a publish is the hex SHA-256 of the snapshot's compact JSON text.
std::string hashOf(const Json& snapshot) { return sha256Hex(dumpCompact(snapshot)); }

TEST(Restart, KeepsSharesSnapshotsAndSequences) {
  TempFolder data;
  CreatedShare kept;
  CreatedShare ended;
  {
    RunningService service(data.path());
    kept = createShare(service.port(), snapshotOfRound(1));
    ended = createShare(service.port(), snapshotOfRound(1));
    ASSERT_EQ(kept.answer.status, 201u);
    ASSERT_EQ(publish(service.port(), kept, 4, hashOf(snapshotOfRound(4)), snapshotOfRound(4)).status,
              200u);
    // The second share is revoked before the stop, so the restarted service has to remember the
    // revocation too.
    ASSERT_EQ(revoke(service.port(), ended).status, 200u);
    // stop() sends SIGTERM and waits for the exit before another process opens the folder.
    service.stop();
  }
  RunningService service(data.path());
  const uint16_t port = service.port();
  HttpAnswer read = fetchSnapshot(port, kept.shareId, kept.viewerCapability);
  ASSERT_EQ(read.status, 200u) << read.body;
  EXPECT_EQ(read.json().at("snapshot"), snapshotOfRound(4));
  // Creating the share gave sequence 1, and publishing revision 4 gave 2.
  EXPECT_EQ(read.json().at("serverSequence"), 2);

  // The revision rules carry on where they stopped.
  HttpAnswer answer = publish(port, kept, 4, hashOf(snapshotOfRound(4)), snapshotOfRound(4));
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.json().at("serverSequence"), 2);
  // Revision 3 is below the last accepted revision, 4, so the service answers 409.
  EXPECT_EQ(publish(port, kept, 3, hashOf(snapshotOfRound(3)), snapshotOfRound(3)).status, 409u);
  // Revision 6 is accepted and takes the next sequence, 3.
  answer = publish(port, kept, 6, hashOf(snapshotOfRound(6)), snapshotOfRound(6));
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.json().at("serverSequence"), 3);

  // The viewer stream works with the capability handed out before.
  ViewerStream viewer(port, kept.shareId, "courtlark-viewer." + kept.viewerCapability);
  const auto opened = viewer.next();
  ASSERT_TRUE(opened.has_value());
  // The first message after the stream opens announces the current sequence.
  EXPECT_EQ(opened->at("sequence"), 3);

  read = fetchSnapshot(port, ended.shareId, ended.viewerCapability);
  EXPECT_EQ(read.status, 410u);
  EXPECT_NE(read.body.find("revoke"), std::string::npos);
}

TEST(Startup, HelpTakenPortAndUnwritableData) {
  const RunResult help = runToEnd({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // The help text has to name each of these options.
  for (const char* option : {"--listen", "--data", "--public-origin", "--web"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }

  TempFolder data;
  RunningService running(data.path());
  // This second instance wants the port the first one holds, with a data folder of its own. It
  // must exit with 1 and say the port is already in use.
  const RunResult taken = runToEnd(
      {"--listen", "127.0.0.1:" + std::to_string(running.port()), "--data",
       (data.path() / "second").string()});
  EXPECT_EQ(taken.exitCode, 1);
  EXPECT_NE(taken.output.find("already in use"), std::string::npos) << taken.output;

  // A file where the data folder should be.
  const auto blocked = data.path() / "blocked";
  // This is a regular file, so a folder cannot be made beneath it at blocked/shares.
  std::ofstream(blocked) << "not a folder";
  const RunResult unwritable =
      runToEnd({"--listen", "127.0.0.1:0", "--data", (blocked / "shares").string()});
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.output.find("Cannot use the data folder"), std::string::npos)
      << unwritable.output;

  // A value that is not a number is an argument error and exits with 2, which sets it apart from
  // the startup failures above that exit with 1.
  const RunResult badOption = runToEnd({"--streams-total", "lots"});
  EXPECT_EQ(badOption.exitCode, 2);
  EXPECT_NE(badOption.output.find("--streams-total needs a whole number"), std::string::npos)
      << badOption.output;
}

}  // namespace
}  // namespace courtlark::live::testing
