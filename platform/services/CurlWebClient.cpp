/*
 * Runs HTTP GET requests on one libcurl multi handle. Get configures an easy handle, ties it to a
 * Transfer and returns the shared WebRequest at once; Poll moves the data along, settles finished
 * requests and removes their transfers. Each request is recorded in the event log when it ends,
 * whether it was refused, failed, completed or cut short by the destructor. libcurl holds raw
 * pointers into each Transfer, so a Transfer must stay at its address until its easy handle is
 * gone.
 */
#include "platform/services/CurlWebClient.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "platform/services/CurlLibrary.h"

namespace klonkeroo {

namespace {

struct Transfer {
  CURL* Easy = nullptr;
  std::shared_ptr<WebRequest> Request;
  double TimeoutSeconds = 0.0;
  std::string Body;
  // Tells the abort made by AppendBody apart from other failures, since libcurl itself reports it
  // only as a write error.
  bool TooLarge = false;
  // libcurl writes into this buffer while the transfer runs, so it has to live as long as the easy
  // handle.
  char ErrorText[CURL_ERROR_SIZE] = {};
};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Checked before appending, so Body never exceeds the limit: exactly 16777216 bytes pass, one
  // more aborts the transfer.
  if (transfer->Body.size() + bytes > CurlWebClient::MaxBodyBytes) {
    transfer->TooLarge = true;
    return 0;  // makes libcurl abort the transfer
  }
  transfer->Body.append(data, bytes);
  return bytes;
}

// Stream formatting drops trailing zeros: 10.0 gives "10 s" and 2.5 gives "2.5 s", where
// std::to_string would print six decimals.
std::string SecondsText(double seconds) {
  std::ostringstream text;
  text << seconds << " s";
  return text.str();
}

std::string FailureText(const CurlLibrary& curl, const Transfer& transfer, CURLcode code) {
  if (code == CURLE_OPERATION_TIMEDOUT)
    return "timed out after " + SecondsText(transfer.TimeoutSeconds);
  if (transfer.TooLarge) {
    return "response larger than " + std::to_string(CurlWebClient::MaxBodyBytes) + " bytes";
  }
  // libcurl does not fill the buffer for every error, so its general text for the code stands in.
  return transfer.ErrorText[0] != '\0' ? std::string(transfer.ErrorText) : curl.EasyStrerror(code);
}

}  // namespace

struct CurlWebClient::Transfers {
  const CurlLibrary* Curl = nullptr;  // null until the first request, or when none can be had
  CURLM* Multi = nullptr;
  std::vector<std::unique_ptr<Transfer>> Running;
  bool Started = false;
  bool GlobalReady = false;

  // libcurl is loaded and set up by the first request, not by the game's start.
  bool Start() {
    if (!Started) {
      // Set before the attempt, so a failed start is not tried again and later requests fail
      // straight away.
      Started = true;
      Curl = CurlLibrary::Get();
      // Reference-counted by libcurl, so several clients (tests make many) may each ask for it.
      GlobalReady = Curl != nullptr && Curl->GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
      if (GlobalReady) Multi = Curl->MultiInit();
    }
    return Multi != nullptr;
  }

  // The easy handle must leave the multi handle before it is cleaned up. The erase destroys the
  // Transfer, so the caller's reference is dead afterwards.
  void Remove(Transfer& transfer) {
    Curl->MultiRemoveHandle(Multi, transfer.Easy);
    Curl->EasyCleanup(transfer.Easy);
    std::erase_if(Running, [&](const auto& t) { return t.get() == &transfer; });
  }
};

CurlWebClient::CurlWebClient(EventLog& events)
    : _events(events), _transfers(std::make_unique<Transfers>()) {}

CurlWebClient::~CurlWebClient() {
  // Each pass removes the last transfer, which is what ends the loop. The multi handle may go only
  // after its easy handles, and the global state comes last.
  while (!_transfers->Running.empty()) {
    Transfer& transfer = *_transfers->Running.back();
    transfer.Request->Fail("the web client shut down before the request finished");
    RecordDone(_events, *transfer.Request);
    _transfers->Remove(transfer);
  }
  if (_transfers->Multi) _transfers->Curl->MultiCleanup(_transfers->Multi);
  if (_transfers->GlobalReady) _transfers->Curl->GlobalCleanup();
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url, double timeoutSeconds) {
  // A refused request returns before Start, so it does not load libcurl.
  if (auto refused = Refuse(url, timeoutSeconds)) {
    RecordDone(_events, *refused);
    return refused;
  }
  auto request = std::make_shared<WebRequest>(url);
  CURL* easy = _transfers->Start() ? _transfers->Curl->EasyInit() : nullptr;
  if (!easy) {
    request->Fail("libcurl could not be started");
    RecordDone(_events, *request);
    return request;
  }

  const CurlLibrary& curl = *_transfers->Curl;
  auto transfer = std::make_unique<Transfer>();
  transfer->Easy = easy;
  transfer->Request = request;
  transfer->TimeoutSeconds = timeoutSeconds;
  // Rounded up and kept at 1 or more because libcurl takes 0 as no time limit: 0.0004 s becomes 1
  // ms, 2.5 s becomes 2500 ms.
  const long timeoutMs = std::max(1L, static_cast<long>(std::ceil(timeoutSeconds * 1000.0)));

  curl.EasySetopt(easy, CURLOPT_URL, url.c_str());
  curl.EasySetopt(easy, CURLOPT_HTTPGET, 1L);
  // Checked again here because redirects could otherwise lead to file:// or other schemes.
  curl.EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.EasySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.EasySetopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl.EasySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.EasySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Signals would reach the game's own handlers; the threaded resolver makes them unnecessary.
  curl.EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl.EasySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl.EasySetopt(easy, CURLOPT_USERAGENT, "Klonkeroo");
  curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
  // Moving the unique_ptr into Running later leaves the Transfer where it is, so the raw pointers
  // handed over here stay valid.
  curl.EasySetopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl.EasySetopt(easy, CURLOPT_ERRORBUFFER, transfer->ErrorText);
  curl.EasySetopt(easy, CURLOPT_PRIVATE, transfer.get());

  if (curl.MultiAddHandle(_transfers->Multi, easy) != CURLM_OK) {
    // Transfer has no destructor that frees the handle, so it is released by hand here.
    curl.EasyCleanup(easy);
    request->Fail("libcurl refused the request");
    RecordDone(_events, *request);
    return request;
  }
  _transfers->Running.push_back(std::move(transfer));
  return request;
}

void CurlWebClient::Poll() {
  if (_transfers->Running.empty()) return;
  const CurlLibrary& curl = *_transfers->Curl;
  int stillRunning = 0;
  curl.MultiPerform(_transfers->Multi, &stillRunning);

  int queued = 0;
  while (CURLMsg* message = curl.MultiInfoRead(_transfers->Multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* owner = nullptr;
    // The private pointer set in Get leads from libcurl's handle back to our Transfer.
    curl.EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* transfer = static_cast<Transfer*>(owner);
    // Copied out because removing the handle invalidates the message; for the same reason Remove
    // comes last in the loop.
    const CURLcode code = message->data.result;
    // CURLE_OK speaks only for the transport: a 404 also lands here and completes the request with
    // status 404.
    if (code == CURLE_OK) {
      long status = 0;
      curl.EasyGetinfo(transfer->Easy, CURLINFO_RESPONSE_CODE, &status);
      transfer->Request->Complete(static_cast<int>(status), std::move(transfer->Body));
    } else {
      transfer->Request->Fail(FailureText(curl, *transfer, code));
    }
    RecordDone(_events, *transfer->Request);
    _transfers->Remove(*transfer);
  }
}

}  // namespace klonkeroo
