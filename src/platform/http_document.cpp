/*
 * Supplies the two time-out presets and collects a small answer in memory, with the size cap
 * enforced inside the sink it hands to the client.
 */
#include "platform/http_client.h"

namespace gamelogin {

HttpTimeouts DocumentTimeouts() {
  HttpTimeouts timeouts;
  timeouts.total = std::chrono::seconds(60);
  return timeouts;
}

HttpTimeouts BuildTimeouts() {
  HttpTimeouts timeouts;
  timeouts.low_speed_time = std::chrono::seconds(60);
  timeouts.low_speed_bytes = 1024;
  return timeouts;
}

HttpAnswerTooLarge::HttpAnswerTooLarge(size_t limit)
    : HttpError("answer larger than " + std::to_string(limit) + " bytes") {}

std::string ReadDocument(HttpClient& client, const std::string& url, const HttpProgress& progress,
                         size_t limit) {
  std::string body;
  client.Get(
      url,
      [&body, limit](std::string_view chunk) {
        // The body never exceeds the limit, so the subtraction cannot wrap: with a limit of 10 and
        // 8 bytes held, 2 more fit and 3 throw.
        if (chunk.size() > limit - body.size()) {
          throw HttpAnswerTooLarge(limit);
        }
        body.append(chunk);
      },
      progress);
  return body;
}

}  // namespace gamelogin
