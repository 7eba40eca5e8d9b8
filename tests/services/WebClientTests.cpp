// Web GETs against servers started here on 127.0.0.1, so every outcome the game must handle can
// be produced on demand and without the internet.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "platform/services/CurlWebClient.h"
#include "platform/services/FakeWebClient.h"
#include "tests/services/EventText.h"
#include "tests/services/LocalSocket.h"
#include "tests/services/TestHttpServer.h"
#include "tests/support/CaseName.h"

namespace klonkeroo {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::EventTexts;
using test::LocalSocket;
using test::TestHttpServer;

// Far above any time-out used here: reaching it means the request hung.
constexpr auto Patience = 3s;

// Drives the client until the request is done, or gives up after Patience and returns false, so a
// hung request fails the test rather than blocking it. The short sleep leaves time for the
// server's thread.
bool PollUntilDone(WebClient& client, const WebRequest& request) {
  const auto giveUp = Clock::now() + Patience;
  while (!request.IsDone() && Clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(1ms);
  }
  return request.IsDone();
}

// Gives each test a real client with its own event log. The log is declared first because the
// client is built with it, and so it is also destroyed last.
class CurlWeb : public testing::Test {
 protected:
  // A proxy set in the environment would answer in place of the local servers.
  static void SetUpTestSuite() { setenv("NO_PROXY", "127.0.0.1", 1); }

  EventLog _events;
  CurlWebClient _client{_events};
};

TEST_F(CurlWeb, FetchesBodyOfOkAnswer) {
  TestHttpServer server(200, "{\"news\": 3}");
  const auto request = _client.Get(server.Url("/news?lang=en"), 0.9);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->StatusCode(), 200);
  EXPECT_EQ(request->Body(), "{\"news\": 3}");
  EXPECT_EQ(server.LastRequestLine(), "GET /news?lang=en HTTP/1.1");
  // The log gets one event for the whole request; the empty error is a string and so prints as a
  // pair of quotes.
  EXPECT_EQ(EventTexts(_events.Events()),
            std::vector<std::string>{"webRequest{url=\"" + server.Url("/news?lang=en") +
                                     "\", statusCode=200, error=\"\"}"});
}

TEST_F(CurlWeb, AdvancesOnlyInPoll) {
  TestHttpServer server(200, "late");
  const auto request = _client.Get(server.Url("/"), 0.9);
  // Time enough for a local server to answer, yet without a Poll the request must not change under
  // the game.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(request->IsDone());
  EXPECT_TRUE(PollUntilDone(_client, *request));
}

TEST_F(CurlWeb, NotFoundIsAnError) {
  TestHttpServer server(404, "no such page");
  const auto request = _client.Get(server.Url("/missing"), 0.9);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  // The exchange itself succeeded, so the status and the page stay readable beside the error.
  EXPECT_NE(request->Error().find("404"), std::string::npos) << request->Error();
  EXPECT_EQ(request->StatusCode(), 404);
  EXPECT_EQ(request->Body(), "no such page");
}

TEST_F(CurlWeb, ServerThatNeverAnswersHitsTheTimeOut) {
  // The system completes the connection for a listening socket even though nobody accepts it, so
  // the request waits for an answer that never comes.
  LocalSocket silent(true);
  const auto started = Clock::now();
  const auto request = _client.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/", 0.2);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  const auto waited = Clock::now() - started;
  EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
  EXPECT_EQ(request->StatusCode(), 0);
  // The time-out is 200 ms. The lower bound allows for some timer slack, and the upper one shows
  // that the time-out ended the wait, well before Patience ran out.
  EXPECT_GE(waited, 150ms);
  EXPECT_LT(waited, 1500ms);
}

TEST_F(CurlWeb, RefusedConnectionIsAnError) {
  // Keeping the port bound without listening stops another program from taking it and answering.
  LocalSocket closed(false);
  const auto request = _client.Get("http://127.0.0.1:" + std::to_string(closed.Port()) + "/", 0.9);
  ASSERT_TRUE(PollUntilDone(_client, *request));
  EXPECT_FALSE(request->Error().empty());
  // A refusal must be told apart from a time-out.
  EXPECT_EQ(request->Error().find("timed out"), std::string::npos) << request->Error();
  EXPECT_EQ(request->StatusCode(), 0);
}

// The request is shared, so the test can still hold it after the client is gone. The client's
// destruction has to finish it with an error, or code waiting on IsDone would wait for good.
TEST_F(CurlWeb, ShuttingDownEndsRunningRequests) {
  LocalSocket silent(true);
  std::shared_ptr<WebRequest> request;
  {
    CurlWebClient client(_events);
    request = client.Get("http://127.0.0.1:" + std::to_string(silent.Port()) + "/", 0.9);
    client.Poll();
  }
  EXPECT_TRUE(request->IsDone());
  EXPECT_FALSE(request->Error().empty());
}

struct RefusedCase {
  const char* Name;
  const char* Url;
  double TimeoutSeconds;
};

class RefusedRequest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedRequest, FailsAtOnceInEveryClient) {
  EventLog events;
  CurlWebClient curl(events);
  FakeWebClient fake(events);
  // The fake has an answer ready for this very URL, so accepting the request would show: it would
  // not be done yet, or would carry the body.
  fake.SetResponse(GetParam().Url, 200, "must not be served");
  for (WebClient* client : {static_cast<WebClient*>(&curl), static_cast<WebClient*>(&fake)}) {
    const auto request = client->Get(GetParam().Url, GetParam().TimeoutSeconds);
    // No Poll comes before this check, so Get itself must have finished the request.
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->Body(), "");
  }
  // A refused request is logged as well, once for each client.
  EXPECT_EQ(events.OfType("webRequest").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Urls, RefusedRequest,
    testing::Values(RefusedCase{"File", "file:///etc/passwd", 1.0},
                    RefusedCase{"Ftp", "ftp://127.0.0.1/x", 1.0},
                    RefusedCase{"NoScheme", "127.0.0.1/x", 1.0}, RefusedCase{"Empty", "", 1.0},
                    RefusedCase{"SchemeOnlyInPath", "xhttp://127.0.0.1/", 1.0},
                    RefusedCase{"ZeroTimeOut", "http://127.0.0.1/", 0.0},
                    RefusedCase{"NegativeTimeOut", "https://127.0.0.1/", -1.0}),
    test::CaseName());

TEST(FakeWeb, AnswersFromCannedResponsesOnNextPoll) {
  EventLog events;
  FakeWebClient client(events);
  client.SetResponse("https://example.test/ok", 200, "body");
  client.SetResponse("https://example.test/gone", 410, "");
  client.SetFailure("https://example.test/slow", "timed out after 5 s");

  const auto ok = client.Get("https://example.test/ok", 1.0);
  const auto gone = client.Get("https://example.test/gone", 1.0);
  const auto slow = client.Get("https://example.test/slow", 1.0);
  const auto unknown = client.Get("https://example.test/other", 1.0);
  // Like the real client, the fake finishes nothing in Get; the single Poll below then completes
  // all four requests.
  EXPECT_FALSE(ok->IsDone());
  client.Poll();

  EXPECT_EQ(ok->Error(), "");
  EXPECT_EQ(ok->Body(), "body");
  EXPECT_EQ(gone->StatusCode(), 410);
  // A canned status such as 410 becomes an error here too, just as 404 does with the real client.
  EXPECT_NE(gone->Error().find("410"), std::string::npos);
  EXPECT_EQ(slow->Error(), "timed out after 5 s");
  // A URL without a canned answer fails and names itself, which points straight at the missing
  // setup.
  EXPECT_NE(unknown->Error().find("https://example.test/other"), std::string::npos);
  EXPECT_EQ(client.RequestedUrls().size(), 4u);
  EXPECT_EQ(events.OfType("webRequest").size(), 4u);
}

}  // namespace
}  // namespace klonkeroo
